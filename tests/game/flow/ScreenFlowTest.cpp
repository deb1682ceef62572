#include "engine/files/FileSystem.h"
#include "game/state/SaveGameData.h"
#include "tests/engine/files/WrittenFile.h"
#include "tests/game/flow/ProgramRunTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Json = nlohmann::json;

// The real program, headless, driven by a script of taps on the screens' named buttons and keys.
class ScreenFlowTest : public ProgramRunTest {
protected:
    static Json stack(std::initializer_list<const char*> types)
    {
        Json names = Json::array();
        for (const char* type : types)
            names.push_back(type);
        return names;
    }
    SaveGameData saved() const
    {
        return SaveGameData::FromJsonText(readWrittenFile(data.file("GameData.dat")).value_or("")).value_or(SaveGameData{});
    }
};

// The run's 15-second countdown ends untouched about 16 s after Play (the player grows in first).
constexpr const char* ToTheGameOver = "wait 30\ntap Play\nwait 1000\n";

TEST_F(ScreenFlowTest, FromTheMainMenuToTheGameOverAndBack)
{
    const Json state = run(std::string(ToTheGameOver) + "tap GameOverMainMenu\nwait 30\n", 1100, noAdsFlag());
    EXPECT_EQ(state["ui"]["stack"], stack({"Display", "MainMenu"}));
    EXPECT_EQ(state["ui"]["activeUI"], "MainMenu");
    EXPECT_EQ(state["gameController"]["gameOverCounter"], 1);
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(saved().GameOverScoreList.size(), 1u);
}

TEST_F(ScreenFlowTest, PlayAgainThenPauseThenTheMainMenu)
{
    const Json state = run(std::string(ToTheGameOver) +
                               "tap PlayAgain\nwait 90\ntap Pause\nwait 20\ntap PauseMainMenu\nwait 30\n",
                           1200, noAdsFlag());
    // Playing again stacked a second Game entry; leaving through the pause took one off.
    EXPECT_EQ(state["ui"]["stack"], stack({"Display", "Game", "MainMenu"}));
    EXPECT_EQ(state["ui"]["previousUI"], "Game");
    EXPECT_EQ(state["gameController"]["gamePlayCounter"], 2);
    EXPECT_EQ(state["gameController"]["gameOverCounter"], 1);
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_FALSE(state["world"]["countdownRunning"].get<bool>());
}

TEST_F(ScreenFlowTest, TheBackKeyOnTheMainMenuAsksToExitAndASecondCloses)
{
    const Json asked = run("wait 30\nkey Escape\nwait 20\n", 60);
    EXPECT_EQ(asked["ui"]["stack"], stack({"Display", "MainMenu", "Confirm"}));
    EXPECT_EQ(asked["ui"]["dialog"]["title"], "Exit Game");
    EXPECT_EQ(asked["ui"]["dialog"]["content"], "Would you like to <#FF5765FF>exit the game</color>?");
    const Json closed = run("wait 30\nkey Escape\nwait 20\nkey Escape\nwait 20\n", 90);
    EXPECT_EQ(closed["ui"]["stack"], stack({"Display", "MainMenu"}));
    EXPECT_TRUE(closed["ui"]["dialog"]["title"].is_null());
}

// A named tap on the dimmer behind a dialog lands on the dimmer, beside the card, and is "back".
TEST_F(ScreenFlowTest, ATapOnTheBackgroundBehindTheExitQuestionClosesIt)
{
    const Json state = run("wait 30\nkey Escape\nwait 20\ntap UIBackground\nwait 20\n", 80);
    EXPECT_EQ(state["ui"]["stack"], stack({"Display", "MainMenu"}));
}

TEST_F(ScreenFlowTest, YesOnTheExitQuestionEndsTheProgram)
{
    const Json state = run("wait 30\nkey Escape\nwait 20\ntap ConfirmYes\n", 600);
    EXPECT_LT(state["frame"].get<int>(), 600) << "the program ended before its last frame";
}

// Autoplay keeps going through the screens: on a hard level, with a second hand jabbing the jump
// key that spoils most of its slams, runs end quickly, and every game over is followed by another run.
TEST_F(ScreenFlowTest, AutoplayPlaysAgainAfterEachGameOver)
{
    SaveGameData record = answered();
    record.Level = 40;
    writeSave(record);
    const Json state = run(jabbingTheJumpKey(150, 5400), 5400, "--autoplay --seed 5");
    const int overs = state["gameController"]["gameOverCounter"].get<int>();
    EXPECT_GE(overs, 2);
    EXPECT_GE(state["gameController"]["gamePlayCounter"].get<int>(), overs);
    EXPECT_GE(state["autoplay"]["screenPresses"].get<int>(), 1 + overs);
    EXPECT_NE(state["ui"]["activeUI"], "MainMenu");
}

}  // namespace
