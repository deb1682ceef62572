#pragma once

#include "engine/host/HostOptions.h"

#include <CLI/CLI.hpp>

// The engine's flags on the command line. The game's own flags are added to the same App beside them.
namespace CommandLine {
void addHostOptions(CLI::App& cli, HostOptions& options);
}
