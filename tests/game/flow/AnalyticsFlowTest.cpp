#include "tests/engine/files/WrittenFile.h"
#include "tests/game/flow/ProgramRunTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
using Events = std::vector<std::string>;

// The analytics events of the real program: what the dump lists and what lands in the file.
class AnalyticsFlowTest : public ProgramRunTest {
protected:
    AnalyticsFlowTest() { firstLaunch(); }

    static Events sent(const Json& state) { return state.at("analytics").at("events").get<Events>(); }
    std::vector<Json> fileLines() const
    {
        std::vector<Json> lines;
        std::istringstream in(readWrittenFile(data.file("Analytics.jsonl")).value_or(""));
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line, nullptr, false));
        return lines;
    }
};

// From the age form through the main menu to a run's game over: the first display of the menu,
// the tutorial a first run opens, the run and its end, in that order, each a line of the file with
// the launch's number and time. A player under 13 sends none of them, and nothing is written.
TEST_F(AnalyticsFlowTest, AFirstRunSendsItsScreensInOrderAndAChildSendsNone)
{
    // No ad fills: the failed runs go straight to the game over.
    const std::string noAds = noAdsFlag();
    const std::string toGameOver = "tap Play\nwait 30\ntap TutorialClose\nwait 1100\n";
    const Json adult = run(answerAgeForm("1990") + toGameOver, 1240, noAds);
    ASSERT_EQ(adult.at("ui").at("activeUI"), "GameOver");
    const Events run = {"GameFirstPlay", "UITutorial", "UIGame", "UIGameOver"};
    EXPECT_EQ(sent(adult), run);
    EXPECT_EQ(adult.at("analytics").at("suppressed"), 0);
    const std::vector<Json> lines = fileLines();
    ASSERT_EQ(lines.size(), run.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].at("event"), run[i]);
        EXPECT_EQ(lines[i].at("launch"), 1);
        EXPECT_EQ(lines[i].at("time").get<std::string>().rfind("2025-01-01T12:", 0), 0u) << lines[i].dump();
    }
    // The menu of a later launch is no first play.
    EXPECT_EQ(sent(this->run("wait 30\n", 30)), Events{});
    EXPECT_EQ(fileLines().size(), run.size());

    std::remove(data.file("Analytics.jsonl").c_str());
    firstLaunch();
    const Json child = this->run(answerAgeForm("2020") + toGameOver, 1240, noAds);
    ASSERT_EQ(child.at("ui").at("activeUI"), "GameOver");
    EXPECT_EQ(sent(child), Events{});
    EXPECT_EQ(child.at("analytics").at("suppressed"), 4);
    EXPECT_EQ(fileLines().size(), 0u);
}

// Sent to the background: "GameQuit" only in the launch that first reached the main menu, and
// "GameQuitBeforeEngagement" after it only within 45 s of the start.
TEST_F(AnalyticsFlowTest, LeavingTheFirstLaunchEarlyIsCounted)
{
    const std::string away = "app pause\nwait 5\napp resume\nwait 5\n";
    const struct {
        const char* name;
        int gamePlayCounter;  // the saved record's; -1 for a first launch on the form
        std::string script;
        int frames;
        Events events;
    } cases[] = {
        {"on the age form", -1, "wait 5\n" + away, 20, {}},
        {"in the first run", -1, answerAgeForm("1990") + "tap Play\nwait 60\n" + away, 180,
         {"GameFirstPlay", "UITutorial", "UIGame", "GameQuit", "GameQuitBeforeEngagement"}},
        {"after 45 s on the menu", -1, answerAgeForm("1990") + "wait 2700\n" + away, 2820,
         {"GameFirstPlay", "GameQuit"}},
        {"a later launch", 3, "wait 30\n" + away, 50, {}},
    };
    for (const auto& c : cases) {
        if (c.gamePlayCounter < 0) {
            firstLaunch();
        } else {
            SaveGameData record = answered();
            record.GamePlayCounter = c.gamePlayCounter;
            writeSave(record);
        }
        EXPECT_EQ(sent(run(c.script, c.frames)), c.events) << c.name;
    }
}

}  // namespace
