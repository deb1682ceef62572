#include "tests/game/flow/ProgramRunTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// The program in a run that the player leaves (as when the window is minimised) and comes back to.
class AwayFlowTest : public ProgramRunTest {};

// Into the run, its countdown going, then 2.5 s away.
constexpr const char* LeaveARun = "wait 30\ntap Play\nwait 120\napp pause\nwait 150\napp resume\nwait 30\n";
constexpr int Frames = 335;

TEST_F(AwayFlowTest, AwayTheCountdownStandsAndOnReturnThePauseScreenWaits)
{
    const Json state = run(LeaveARun, Frames, traceFlag("app.paused,world.countdown,ui.activeUI"));
    const std::vector<Json> frames = trace();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(Frames));
    double countdownWhenLeft = -1.0;
    int awayFrames = 0;
    for (const Json& frame : frames) {
        if (!frame.at("app.paused").get<bool>())
            continue;
        ++awayFrames;
        if (countdownWhenLeft < 0.0)
            countdownWhenLeft = frame.at("world.countdown").get<double>();
        EXPECT_EQ(frame.at("world.countdown").get<double>(), countdownWhenLeft) << "frame " << frame.at("frame");
        EXPECT_EQ(frame.at("ui.activeUI"), "Game") << "frame " << frame.at("frame");
    }
    EXPECT_EQ(awayFrames, 150);
    EXPECT_GT(countdownWhenLeft, 10.0);
    EXPECT_LT(countdownWhenLeft, 15.0);

    EXPECT_FALSE(state["app"]["paused"].get<bool>());
    EXPECT_EQ(state["ui"]["stack"], Json::parse(R"(["Display", "Game", "Pause"])"));
    EXPECT_EQ(state["timeScale"], 0.0) << "the pause screen holds the game";
    EXPECT_EQ(state["world"]["countdown"].get<double>(), countdownWhenLeft);
    // No time passed for the game while it was away, not even on the screens' clock.
    EXPECT_EQ(state["frame"], Frames - awayFrames);
    EXPECT_NEAR(state["unscaledTime"].get<double>(), (Frames - awayFrames) / 60.0, 1e-3);
}

TEST_F(AwayFlowTest, AwayFromTheMainMenuTheMenuStays)
{
    const Json state = run("wait 30\napp pause\nwait 60\napp resume\nwait 30\n", 125);
    EXPECT_EQ(state["ui"]["stack"], Json::parse(R"(["Display", "MainMenu"])"));
    EXPECT_EQ(state["timeScale"], 1.0);
}

TEST_F(AwayFlowTest, AnAppActionOtherThanPauseOrResumeIsABadScript)
{
    EXPECT_EQ(exitCode("app sleep\n", 5), 2);
}

}  // namespace
