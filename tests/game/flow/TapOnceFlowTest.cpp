#include "tests/game/flow/ProgramRunTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Json = nlohmann::json;

// The program's screens, driven by quick second taps: one that would land on what a closing
// screen uncovers, on the screen that comes in its place, or on the same button again.
class TapOnceFlowTest : public ProgramRunTest {
protected:
    TapOnceFlowTest()
    {
        // Where each button lies when its screen is up, from one short run.
        const Json state = run("", 2);
        for (const auto& [type, buttons] : state.at("ui").at("screens").items())
            for (const Json& button : buttons) {
                const Json& r = button.at("rect");
                const int x = static_cast<int>(r[0].get<double>() + r[2].get<double>() * 0.5);
                const int y = static_cast<int>(r[1].get<double>() + r[3].get<double>() * 0.5);
                centres[button.at("name").get<std::string>()] = std::to_string(x) + " " + std::to_string(y);
            }
    }
    // A quick second tap, as in a double tap (150 ms after the first), at where the named button
    // lies when its screen is up.
    std::string tapAt(const std::string& name) { return "wait 8\ntap " + centres.at(name) + "\n"; }

    std::map<std::string, std::string> centres;
};

TEST_F(TapOnceFlowTest, NoOnTheExitQuestionThenATapOnPlayStaysOnTheMenu)
{
    const std::string ask = "wait 40\nkey Escape\nwait 30\ntap ConfirmNo\n";
    const Json quick = run(ask + tapAt("Play") + "wait 60\n", 140);
    EXPECT_EQ(quick["ui"]["stack"], Json::parse(R"(["Display", "MainMenu"])")) << "the question is answered";
    EXPECT_EQ(quick["gameController"]["gamePlayCounter"], 0);
    // Once the dialog has gone, the same tap plays.
    const Json later = run(ask + "wait 16\n" + tapAt("Play") + "wait 60\n", 160);
    EXPECT_EQ(later["ui"]["activeUI"], "Game");
}

TEST_F(TapOnceFlowTest, MainMenuOnThePauseThenATapOnPlayStaysOnTheMenu)
{
    const std::string pause = "wait 40\ntap Play\nwait 90\ntap Pause\nwait 30\ntap PauseMainMenu\n";
    for (const std::string& second : {tapAt("PauseMainMenu"), tapAt("Play")}) {
        SCOPED_TRACE(second);
        const Json state = run(pause + second + "wait 60\n", 240);
        EXPECT_EQ(state["ui"]["stack"], Json::parse(R"(["Display", "MainMenu"])"));
        EXPECT_EQ(state["gameController"]["gamePlayCounter"], 1) << "one run only";
    }
}

TEST_F(TapOnceFlowTest, MoreGamesTappedTwiceOpensTheStoreOnce)
{
    const std::string credits = "wait 40\ntap Credits\nwait 40\ntap MoreGames\n";
    const Json twice = run(credits + tapAt("MoreGames") + "wait 30\n", 150);
    EXPECT_EQ(twice["openedLinks"].size(), 1u);
    const Json again = run(credits + "wait 16\n" + tapAt("MoreGames") + "wait 30\n", 180);
    EXPECT_EQ(again["openedLinks"].size(), 2u) << "a second visit later is a visit";
}

}  // namespace
