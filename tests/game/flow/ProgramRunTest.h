#pragma once

#include "tests/engine/files/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

// Runs the real program headless on a script in a fresh data folder, as a person would from the
// command line, and reads back its state dump. Unless the flags name a scene, it starts straight
// in the game, past the logo.
class ProgramRunTest : public ::testing::Test {
protected:
    using Json = nlohmann::json;

    Json run(const std::string& script, int frames, const std::string& flags = "")
    {
        const std::string scriptFile = data.file("script.txt");
        const std::string dump = data.file("state.json");
        std::ofstream(scriptFile) << script;
        const std::string scene = flags.find("--scene") == std::string::npos ? " --scene Game" : "";
        const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + SLAMSHAFT_BINARY +
                                    "' --headless --quiet" + scene + " --frames " + std::to_string(frames) + " --data-dir '" +
                                    data.path() + "' --script '" + scriptFile + "' --dump-state '" + dump + "' " +
                                    flags;
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << command;
        std::ifstream in(dump);
        return Json::parse(in, nullptr, false);
    }

    TempFolder data;
};
