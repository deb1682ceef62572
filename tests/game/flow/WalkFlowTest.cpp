/*
 * Runs the game binary as a child process once per parameter, has it trace the player as one JSON
 * object a line, and looks for walking that leads nowhere. run() prepares the save and the command
 * line and waits for the program to end; walkOf() then reduces the trace to a Walk, which the test
 * holds against its limits. The save, the script and the trace go into the fixture's own temporary
 * folder, which has to outlive the child process.
 */
#include "tests/engine/files/TempFolder.h"
#include "tests/game/flow/ReturningPlayer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::json;

// How the player is left to itself for a run of 20 s.
enum class Play { Autoplay, IdleInTheMenu, IdleInARun };

struct WalkRun {
    Play play;
    int seed;
};

// GoogleTest finds this by argument lookup when it prints a parameter, and the suite below builds
// its test names from it: {Autoplay, 7} becomes "Autoplay7". The text must stay unique and
// alphanumeric to be valid there.
void PrintTo(const WalkRun& run, std::ostream* os)
{
    // Indexed by the enumerator's value, so the order must follow Play.
    static constexpr const char* names[] = {"Autoplay", "IdleInTheMenu", "IdleInARun"};
    *os << names[static_cast<int>(run.play)] << run.seed;
}

constexpr int RunFrames = 20 * 60;
constexpr int LongestStillFrames = 30;  // 0.5 s

// The program, headless, tracing the player every frame; no stretch of more than half a second in
// which the player walks (unpaused) without getting anywhere sideways.
class WalkFlowTest : public ::testing::TestWithParam<WalkRun> {
protected:
    struct Walk {
        int movingFrames = 0;
        int longestStill = 0;
        // The trace's number for the first frame at the stuck position; only the failure message
        // uses it.
        int longestStillFrom = 0;
    };

    Walk run()
    {
        const WalkRun& param = GetParam();
        writeSaveRecord(data.path(), answeredRecord());
        const std::string trace = data.file("trace.jsonl");
        // The shell runs this: the leading assignments set the dummy drivers for this one process,
        // and the single quotes keep paths with spaces whole.
        std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + SLAMSHAFT_BINARY +
                              "' --headless --quiet --scene Game --frames " + std::to_string(RunFrames) + " --seed " +
                              std::to_string(param.seed) + " --data-dir '" + data.path() + "' --trace 'player:" +
                              trace + "'";
        if (param.play == Play::Autoplay)
            command += " --autoplay";
        if (param.play == Play::IdleInARun) {
            const std::string script = data.file("play.txt");
            // The temporary stream closes at the end of the statement, so the script is complete
            // on disk before the program starts.
            std::ofstream(script) << "wait 30\ntap Play\n";
            command += " --script '" + script + "'";
        }
        // A failed run does not stop here, as ASSERT cannot be used in a function that returns a
        // value. Without a trace walkOf() reads no lines, and movingFrames stays 0.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return walkOf(trace);
    }

    static Walk walkOf(const std::string& tracePath)
    {
        Walk walk;
        std::ifstream in(tracePath);
        std::string line;
        int still = 0;
        bool wasWalking = false;
        double lastX = 0.0;
        while (std::getline(in, line)) {
            const Json frame = Json::parse(line);
            const Json& player = frame.at("player");
            const bool walking = frame.at("timeScale").get<double>() > 0.0 && player.at("state") == "Moving";
            const double x = player.at("position")[0].get<double>();
            // Counts only between two walking frames, so the first frame after a pause or a jump
            // starts at 0. Walking at x = 3.0, 3.0, 3.0, 3.1 gives 0, 1, 2, 0.
            still = walking && wasWalking && x == lastX ? still + 1 : 0;
            if (still > walk.longestStill) {
                walk.longestStill = still;
                // With still = 2 at frame 102 the stretch began at frame 100.
                walk.longestStillFrom = frame.at("frame").get<int>() - still;
            }
            walk.movingFrames += walking;
            wasWalking = walking;
            lastX = x;
        }
        return walk;
    }

    TempFolder data;
};

TEST_P(WalkFlowTest, AWalkingPlayerNeverStandsStillForHalfASecond)
{
    const Walk walk = run();
    // Autoplay walks little between its jumps; the idle runs walk nearly all the time.
    EXPECT_GT(walk.movingFrames, GetParam().play == Play::Autoplay ? 0 : 600) << "the player walked";
    EXPECT_LE(walk.longestStill, LongestStillFrames) << "stuck from frame " << walk.longestStillFrom;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WalkFlowTest,
    ::testing::Values(WalkRun{Play::Autoplay, 1}, WalkRun{Play::Autoplay, 2}, WalkRun{Play::Autoplay, 3},
                      WalkRun{Play::Autoplay, 4}, WalkRun{Play::Autoplay, 5}, WalkRun{Play::Autoplay, 6},
                      WalkRun{Play::Autoplay, 7}, WalkRun{Play::Autoplay, 8}, WalkRun{Play::Autoplay, 9},
                      WalkRun{Play::Autoplay, 10}, WalkRun{Play::IdleInTheMenu, 1}, WalkRun{Play::IdleInTheMenu, 2},
                      WalkRun{Play::IdleInTheMenu, 3}, WalkRun{Play::IdleInTheMenu, 4},
                      WalkRun{Play::IdleInTheMenu, 5}, WalkRun{Play::IdleInARun, 6}, WalkRun{Play::IdleInARun, 7},
                      WalkRun{Play::IdleInARun, 8}, WalkRun{Play::IdleInARun, 9}, WalkRun{Play::IdleInARun, 10}),
    [](const auto& info) {
        std::ostringstream name;
        PrintTo(info.param, &name);
        return name.str();
    });

}  // namespace
