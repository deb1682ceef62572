/*
 * Checks how a mission catalogue is read, first on the file the game ships and then on small files
 * with one entry changed. write() puts the JSON on disk, MissionAsset::read() turns it into an
 * asset, and logLines() shows what was reported on the way. The tests look at both results, since
 * a faulty entry shortens the list of missions and also has to be named in the log. The log is
 * shared by the whole process, so it must be emptied before each read whose lines are compared.
 */
#include "engine/core/Log.h"
#include "game/progress/MissionAsset.h"
#include "game/state/CatalogueLoader.h"
#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using MissionType = MissionController::MissionType;

class MissionAssetTest : public ::testing::Test {
protected:
    // Several tests compare the complete log, so lines from an earlier test must not be in it.
    MissionAssetTest() { Log::reset(); }
    ~MissionAssetTest() override { Log::reset(); }

    // A catalogue of Mission1 ... MissionN, each "Score N in one run" for 10 coins, with the given
    // entries put in place of theirs (an empty text leaves the entry out).
    std::string write(int count, const std::vector<std::pair<int, std::string>>& replaced = {}) const
    {
        std::string entries;
        for (int n = 1; n <= count; ++n) {
            std::string entry = R"({"Content": "Score )" + std::to_string(n) + R"( in one run", "MaxCounter": )" +
                                std::to_string(n) + R"(, "RewardType": "Coin", "RewardAmount": 10})";
            // A replacement numbered outside 1 to count matches no entry and has no effect.
            for (const auto& [number, text] : replaced)
                if (number == n)
                    entry = text;
            if (entry.empty())
                continue;
            // The comma goes before an entry and depends on what is already written, not on n, so
            // leaving out Mission1 still gives valid JSON.
            entries += (entries.empty() ? "" : ", ") + std::string("\"Mission") + std::to_string(n) + "\": " + entry;
        }
        const std::string path = folder.file("missions.json");
        // The stream is a temporary and closes here, so the caller can read the file at once. Each
        // call overwrites the file of the call before.
        std::ofstream(path, std::ios::binary) << R"({"MissionDictionary": {)" << entries << "}}";
        return path;
    }
    static std::vector<std::string> logLines() { return {Log::recentLines().begin(), Log::recentLines().end()}; }

    TempFolder folder;
};

// The missions the game ships: all fifty, reachable at the start and climbing, a few big ones at
// the end, paying more for harder ones, enough to buy a skin after a handful.
TEST_F(MissionAssetTest, TheShippedMissionsAreAllFiftyAndARealProgression)
{
    const MissionAsset asset = MissionAsset::read(CatalogueLoader::pathOf(MissionAsset::FileName));
    EXPECT_EQ(logLines(), std::vector<std::string>{});
    // Has to stop the test on failure: the lambdas below dereference what Find() returns, and that
    // is null for a mission that is not offered.
    ASSERT_EQ(asset.Count(), 50);
    // Takes the number in the mission's name, while TypeOf() counts from 0: target(1) asks for
    // TypeOf(0), which is Mission1.
    const auto target = [&](int number) { return asset.Find(MissionController::TypeOf(number - 1))->MaxCounter; };
    const auto reward = [&](int number) { return asset.Find(MissionController::TypeOf(number - 1))->RewardAmount; };
    EXPECT_EQ(target(1), 5);
    EXPECT_EQ(target(2), 10);
    EXPECT_EQ(target(3), 15);
    EXPECT_GE(reward(1) + reward(2) + reward(3), 40) << "the first skin after three missions";
    for (const auto& [type, mission] : asset.MissionDictionary) {
        SCOPED_TRACE(MissionAsset::missionName(type));
        EXPECT_EQ(mission.RewardType, MissionData::MissionRewardType::Coin);
        EXPECT_FALSE(mission.Content.empty());
        EXPECT_EQ(mission.CurrentCounter, 0);
        EXPECT_GE(mission.RewardAmount, mission.MaxCounter) << "at least a coin a point";
    }
    // Each five missions reach higher than the five before; the first of each five after the
    // first is a quick one, at most half as hard as the hardest so far.
    int hardest = 0;
    // The groups start at 1, 6, 11 and so on up to 46.
    for (int first = 1; first <= 50; first += 5) {
        SCOPED_TRACE(first);
        if (first > 1) {
            // The division drops the remainder and the 1 makes up for it: after a hardest target
            // of 15 the next group may open with at most 15 / 2 + 1 = 8.
            EXPECT_LE(target(first), hardest / 2 + 1);
        }
        int group = 0;
        for (int n = first; n < first + 5; ++n)
            group = std::max(group, target(n));
        // Strictly greater, so the group's maximum is also the hardest target so far and can
        // simply replace it.
        EXPECT_GT(group, hardest);
        hardest = group;
    }
    EXPECT_EQ(target(50), 250);
    EXPECT_GE(reward(50), 5 * reward(10)) << "the big ones are worth it";
}

// Each case spoils the fourth of eight missions. The four after it are well formed, so their
// absence from the asset comes from the gap alone.
TEST_F(MissionAssetTest, AMissionThatCannotBeReadEndsTheMissionsOffered)
{
    struct Case {
        const char* what;
        std::string entry;
        const char* fault;  // the start of the entry's own line, or null when it is missing
    };
    const Case cases[] = {
        {"missing", "", nullptr},
        {"a negative target", R"({"Content": "x", "MaxCounter": -5, "RewardType": "Coin", "RewardAmount": 10})",
         "\"Mission4\" has a MaxCounter below 1"},
        {"a target of 0, done before it starts",
         R"({"Content": "x", "MaxCounter": 0, "RewardType": "Coin", "RewardAmount": 10})", "\"Mission4\" has a MaxCounter below 1"},
        {"a negative reward", R"({"Content": "x", "MaxCounter": 5, "RewardType": "Coin", "RewardAmount": -1})",
         "\"Mission4\" has a RewardAmount below 0"},
        {"a target no counter holds",
         R"({"Content": "x", "MaxCounter": 2000000000, "RewardType": "Coin", "RewardAmount": 1})",
         "\"Mission4\" has a MaxCounter above"},
        {"no text", R"({"Content": "", "MaxCounter": 5, "RewardType": "Coin", "RewardAmount": 1})",
         "\"Mission4\" has no Content"},
        {"an unknown reward", R"({"Content": "x", "MaxCounter": 5, "RewardType": "Gems", "RewardAmount": 1})",
         "\"Mission4\" has a RewardType that is neither Coin nor Custom"},
        {"no reward amount", R"({"Content": "x", "MaxCounter": 5, "RewardType": "Coin"})", "\"Mission4\" has no RewardAmount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test, so the constructor's reset covers only the first of them.
        Log::reset();
        const MissionAsset asset = MissionAsset::read(write(8, {{4, c.entry}}));
        EXPECT_EQ(asset.Count(), 3) << "Mission1 to Mission3 are offered, none after the gap";
        // Count() alone could hide a mission that is still reachable by its type, so the lookup is
        // checked as well.
        EXPECT_EQ(asset.Find(MissionType::Mission5), nullptr);
        std::vector<std::string> lines = logLines();
        // A faulty entry gives two lines, its fault and then the consequence for the missions
        // behind it; a missing entry gives only the consequence. The assertion also guards
        // lines[0] and back() below.
        ASSERT_EQ(lines.size(), c.fault ? 2u : 1u);
        if (c.fault) {
            EXPECT_NE(lines[0].find(c.fault), std::string::npos) << lines[0];
        }
        // The wording depends on the case: "after" when Mission4 is in the file but rejected,
        // "from ... on" when it is not there at all.
        const char* consequence = c.fault ? R"(missions after "Mission4" are not offered, as it is left out.)"
                                          : R"(missions from "Mission4" on are not offered, as it is missing.)";
        EXPECT_TRUE(lines.back().ends_with(consequence)) << lines.back();
    }
}

// With nothing after it, a faulty last mission costs only itself: one line.
TEST_F(MissionAssetTest, AFaultyLastMissionIsOneLine)
{
    const MissionAsset asset = MissionAsset::read(
        write(4, {{4, R"({"Content": "x", "MaxCounter": 0, "RewardType": "Coin", "RewardAmount": 10})"}}));
    EXPECT_EQ(asset.Count(), 3);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    // The line has to end with "left out.", so a remark about later missions added to it would
    // fail here.
    EXPECT_TRUE(lines[0].ends_with(R"("Mission4" has a MaxCounter below 1; left out.)")) << lines[0];
}

// Custom is the second accepted reward type, and an amount of 0 is allowed with it, as only
// amounts below 0 are rejected. Ending after three missions is no fault and logs nothing.
TEST_F(MissionAssetTest, ACustomRewardAndAShortCatalogueAreFine)
{
    const MissionAsset asset = MissionAsset::read(
        write(3, {{3, R"({"Content": "A gift", "MaxCounter": 1, "RewardType": "Custom", "RewardAmount": 0})"}}));
    EXPECT_EQ(logLines(), std::vector<std::string>{});
    ASSERT_EQ(asset.Count(), 3);
    EXPECT_EQ(asset.Find(MissionType::Mission3)->RewardType, MissionData::MissionRewardType::Custom);
}

// One file breaks off in the middle of an entry and the other does not exist. Both reads return an
// empty asset instead of throwing, and together they leave two log lines.
TEST_F(MissionAssetTest, AnUnreadableFileOffersNoMissions)
{
    std::ofstream(folder.file("missions.json")) << "{\"MissionDictionary\": {\"Mission1\": ";
    EXPECT_EQ(MissionAsset::read(folder.file("missions.json")).Count(), 0);
    EXPECT_EQ(MissionAsset::read(folder.file("none.json")).Count(), 0);
    EXPECT_EQ(logLines().size(), 2u);
}

}  // namespace
