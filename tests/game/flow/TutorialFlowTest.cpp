#include "tests/game/flow/ProgramRunTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// A returning player who keeps the tutorial on: it opens at the first run of every launch.
class TutorialFlowTest : public ProgramRunTest {
protected:
    TutorialFlowTest()
    {
        SaveGameData record = answered();
        record.TutorialEnabled = true;
        writeSave(record);
    }

    // The pages the tutorial showed, one entry per change, while it was on top.
    static std::vector<int> pagesShown(const std::vector<Json>& frames)
    {
        std::vector<int> pages;
        for (const Json& frame : frames) {
            if (frame.at("ui.activeUI") != "Tutorial")
                continue;
            const int page = frame.at("tutorial").at("page");
            if (pages.empty() || pages.back() != page)
                pages.push_back(page);
        }
        return pages;
    }
    Json saved() const
    {
        std::ifstream in(data.file("GameData.dat"));
        return Json::parse(in, nullptr, false);
    }
};

// The first run opens the tutorial on its first page with the game paused; the page
// buttons turn the pages; closing it resumes the run. The second run of the launch goes straight on.
TEST_F(TutorialFlowTest, TheFirstRunOfALaunchOpensItPausedAndTheSecondDoesNot)
{
    const std::string script = "wait 30\ntap Play\nwait 40\n"
                               "tap TutorialNext\nwait 30\ntap TutorialNext\nwait 30\ntap TutorialPrevious\nwait 30\n"
                               "tap TutorialClose\nwait 120\n"
                               "tap Pause\nwait 40\ntap PauseMainMenu\nwait 40\ntap Play\nwait 120\n";
    const Json state = run(script, 500, traceFlag("ui.activeUI,tutorial,world.countdownRunning"));
    const std::vector<Json> frames = trace();
    ASSERT_EQ(frames.size(), 500u);

    const Json& opened = frames.at(60);
    EXPECT_EQ(opened.at("ui.activeUI"), "Tutorial");
    EXPECT_EQ(opened.at("timeScale"), 0.0);
    EXPECT_EQ(opened.at("tutorial").at("pages"), 3);
    EXPECT_FALSE(opened.at("world.countdownRunning").get<bool>()) << "the run waits under the tutorial";
    EXPECT_EQ(pagesShown(frames), (std::vector<int>{0, 1, 2, 1}));

    // Closed, the run starts: its countdown runs on game time.
    const Json& closed = frames.at(250);
    EXPECT_EQ(closed.at("ui.activeUI"), "Game");
    EXPECT_EQ(closed.at("timeScale"), 1.0);
    EXPECT_TRUE(closed.at("world.countdownRunning").get<bool>());
    EXPECT_EQ(closed.at("tutorial").at("page"), 0) << "the next showing starts on the first page";

    int shown = 0;
    bool up = false;
    for (const Json& frame : frames) {
        const bool now = frame.at("ui.activeUI") == "Tutorial";
        shown += now && !up;
        up = now;
    }
    EXPECT_EQ(shown, 1) << "only the first run of the launch";
    EXPECT_EQ(state["ui"]["activeUI"], "Game");
    EXPECT_TRUE(state["world"]["countdownRunning"].get<bool>());
}

// Switched off in the options, the tutorial never opens, and the choice is saved.
TEST_F(TutorialFlowTest, WithTheToggleOffItNeverOpens)
{
    const std::string script = "wait 30\ntap Options\nwait 40\ntap TutorialToggle\nwait 10\ntap OptionsBack\nwait 40\n"
                               "tap Play\nwait 120\n";
    const Json state = run(script, 300, traceFlag("ui.activeUI"));
    std::set<std::string> screens;
    for (const Json& frame : trace())
        screens.insert(frame.at("ui.activeUI"));
    EXPECT_EQ(screens.count("Tutorial"), 0u);
    EXPECT_EQ(state["ui"]["activeUI"], "Game");
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_FALSE(saved().at("TutorialEnabled").get<bool>());
}

}  // namespace
