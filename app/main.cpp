#include "CommandLine.h"

#include "engine/host/GameHost.h"
#include "game/scenes/SceneCatalog.h"

int main(int argc, char** argv)
{
    CLI::App cli{"Slam Shaft"};
    HostOptions options;
    CommandLine::addHostOptions(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with exit code 0.
        const int code = cli.exit(e);
        return code == 0 ? 0 : GameHost::ExitUsage;
    }
    SceneCatalog::registerScenes();
    return GameHost(std::move(options)).run();
}
