/*
 * Runs the program on short scripts and checks the debug section of the state it dumps at the end.
 * Command-line flags and a deployment file decide whether the overlays start shown, and a key or
 * tap in the script then changes that starting state.
 */
#include "tests/game/flow/ProgramRunTest.h"

#include <fstream>
#include <string>

namespace {

// The debug overlays of the real program. A headless frame lasts exactly 1/60 s, so the first
// readout, a second into the run, is a steady 60 frames per second.
using DebugOverlayFlowTest = ProgramRunTest;

// The bracketed figure is the frame time: 1000 ms / 60 = 16.67 ms.
constexpr const char* SixtyFramesPerSecond = "<b><#5BF96FFF>FPS: 60 [16.67 MS]\n<#5BF96FFF>AVG: 60 [16.67 MS]\n";

TEST_F(DebugOverlayFlowTest, TheSwitchShowsThemInAPublishingBuild)
{
    const Json hidden = run("wait 70\n", 70);
    EXPECT_FALSE(hidden["debug"]["shown"].get<bool>());

    const Json shown = run("wait 70\n", 70, "--debug-overlays");
    EXPECT_TRUE(shown["debug"]["shown"].get<bool>());
    EXPECT_EQ(shown["debug"]["anchors"], Json({{"fps", "BottomLeft"}, {"screen", "BottomLeft"}}));
    // A backward search from position 0 can match only at the very start, so this compares the
    // first two lines and ignores any text after them.
    EXPECT_EQ(shown["debug"]["fps"]["text"].get<std::string>().rfind(SixtyFramesPerSecond, 0), 0u)
        << shown["debug"]["fps"]["text"];
    EXPECT_EQ(shown["debug"]["screen"]["lines"], Json::array());
}

TEST_F(DebugOverlayFlowTest, BuildsForTestingShowThemAndF3SwitchesThem)
{
    std::ofstream(data.file("qa.json")) << R"({"buildType": "QABuild"})";
    const std::string qa = "--deployment '" + data.file("qa.json") + "'";
    EXPECT_TRUE(run("wait 5\n", 5, qa)["debug"]["shown"].get<bool>());
    // F3 flips the current state: here it hides what the QA build shows, and below it shows what
    // the shipped build hides.
    EXPECT_FALSE(run("wait 5\nkey F3\nwait 2\n", 10, qa)["debug"]["shown"].get<bool>());
    EXPECT_TRUE(run("wait 5\nkey F3\nwait 2\n", 10)["debug"]["shown"].get<bool>()) << "F3 works in any build";
}

TEST_F(DebugOverlayFlowTest, ATapMovesTheReadoutToTheOtherCorner)
{
    const Json state = run("wait 70\ntap Debug FPS\nwait 2\n", 75, "--debug-overlays");
    EXPECT_EQ(state["debug"]["anchors"], Json({{"fps", "BottomRight"}, {"screen", "BottomLeft"}}));
}

}  // namespace
