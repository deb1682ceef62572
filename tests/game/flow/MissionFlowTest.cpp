#include "game/state/SaveGameData.h"
#include "tests/engine/files/WrittenFile.h"
#include "tests/game/flow/ProgramRunTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// The real program, headless, its state traced frame by frame.
class MissionFlowTest : public ProgramRunTest {
protected:
    static constexpr const char* Keys = "ui.activeUI,ui.stack,ui.dialog.title,ui.hud.mission,missions,coin";

    std::vector<Json> runTraced(const std::string& script, int frames, const std::string& flags = "")
    {
        const std::string trace = data.file("trace.jsonl");
        run(script, frames, flags + " --trace " + Keys + ":'" + trace + "'");
        std::vector<Json> lines;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line));
        return lines;
    }
    // Another run from a fresh save at this level with nothing else done (the age gate answered,
    // as at the start).
    void freshSave(int level = 1)
    {
        std::filesystem::remove(data.file("Debug.dat"));
        SaveGameData record = answered();
        record.Level = level;
        writeSave(record);
    }
    SaveGameData saved() const
    {
        return SaveGameData::FromJsonText(readWrittenFile(data.file("GameData.dat")).value_or("")).value_or(SaveGameData{});
    }
    static const Json* firstWhere(const std::vector<Json>& trace, size_t from, auto&& holds)
    {
        for (size_t i = from; i < trace.size(); ++i)
            if (holds(trace[i]))
                return &trace[i];
        return nullptr;
    }
    static size_t at(const Json& line) { return line["frame"].get<size_t>() - 1; }
};

// From a save at level 10 with no mission done, the autoplay completes the first mission during its
// first run (a second hand then jabs the jump key, and on the short pieces of level 10 that ends the
// run); at the game over Yes leads to the mission screen, where a tap on the entry pays at once, the
// entry turns claimed after its coins have flown and the badge on the menu is gone.
TEST_F(MissionFlowTest, TheFirstMissionIsCompletedInARunThenClaimedFromTheGameOver)
{
    const std::string autoplay = noAdsFlag() + " --autoplay --seed 1";
    constexpr int JabsFrom = 1500;
    freshSave(10);
    const std::vector<Json> first = runTraced(jabbingTheJumpKey(JabsFrom, 6000), 6000, autoplay);
    const Json* asked = firstWhere(first, 0, [](const Json& l) { return l["ui.activeUI"] == "Confirm"; });
    ASSERT_NE(asked, nullptr) << "no mission completed in the first 6,000 frames";
    const size_t question = at(*asked);
    ASSERT_GT(question, static_cast<size_t>(JabsFrom)) << "the run ended before the second hand came";

    // The same run again, now answering the question.
    freshSave(10);
    const int answer = static_cast<int>(question) + 21;  // the frame of the tap on Yes
    const std::string script = jabbingTheJumpKey(JabsFrom, static_cast<int>(question)) + "wait " +
                               std::to_string(answer - jabbedUntil(JabsFrom, static_cast<int>(question))) +
                               "\ntap ConfirmYes\nwait 30\ntap Mission1\nwait 90\ntap MissionBack\nwait 20\n";
    const std::vector<Json> trace = runTraced(script, static_cast<int>(question) + 160, autoplay);

    const Json* completed = firstWhere(trace, 0, [](const Json& l) { return l["ui.hud.mission"]["complete"] == true; });
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ((*completed)["ui.activeUI"], "Game") << "completed during the run";
    EXPECT_EQ((*completed)["ui.hud.mission"]["content"], "Score 5 in one run");
    EXPECT_EQ((*completed)["ui.hud.mission"]["counter"], "");
    EXPECT_EQ((*completed)["missions"]["current"], 1);

    EXPECT_EQ(trace[question]["ui.activeUI"], "Confirm");
    EXPECT_EQ(trace[question]["ui.dialog.title"], "Mission Complete");
    EXPECT_EQ(trace[question]["ui.stack"], Json::array({"Display", "Game", "GameOver", "Confirm"}));
    const Json* onMissions = firstWhere(trace, question, [](const Json& l) { return l["ui.activeUI"] == "Mission"; });
    ASSERT_NE(onMissions, nullptr);
    EXPECT_EQ((*onMissions)["ui.stack"], Json::array({"Display", "Mission"}));
    EXPECT_TRUE((*onMissions)["missions"]["unclaimed"].get<bool>());

    const int before = (*onMissions)["coin"].get<int>();
    const Json* paid = firstWhere(trace, at(*onMissions), [&](const Json& l) { return l["coin"] != before; });
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ((*paid)["coin"].get<int>(), before + 10) << "the reward, all at once";
    EXPECT_TRUE((*paid)["missions"]["claimAnimating"].get<bool>()) << "in the balance before the coins fly";
    const Json* claimed = firstWhere(trace, at(*paid), [](const Json& l) { return !l["missions"]["claimAnimating"]; });
    ASSERT_NE(claimed, nullptr);
    EXPECT_LE(at(*claimed) - at(*paid), 60u) << "the coins fly for under a second";
    EXPECT_EQ((*claimed)["ui.activeUI"], "Mission");

    const Json& last = trace.back();
    EXPECT_EQ(last["ui.activeUI"], "MainMenu");
    EXPECT_FALSE(last["missions"]["unclaimed"].get<bool>()) << "the badge is gone";
    EXPECT_EQ(saved().MissionClaimedCounterArray[0], 1);
    EXPECT_EQ(saved().Coin, before + 10);
}

// A save with three missions done: the list scrolls by the wheel and by a drag, and a tap on the
// sliver of an entry whose middle is scrolled out of view claims nothing.
TEST_F(MissionFlowTest, TheListScrollsByWheelAndDragAndEntriesOutOfViewTakeNoTap)
{
    SaveGameData record = answered();
    record.CurrentMissionType = 3;
    record.MissionCounterArray = {5, 10, 15};
    writeSave(record);
    // At 450 x 800 the list's top edge is 96 pixels down and the first entry's middle 42 below it.
    const std::string script = "wait 30\ntap Missions\nwait 30\n"  // the list from frame 32
                               "wheel 225 400 -4\nwait 30\n"          // 62
                               "wheel 225 400 20\nwait 30\n"          // 92
                               "drag 225 600 225 300 15\nwait 60\n"   // 122 to 137
                               "wheel 225 400 200\nwait 30\n"         // 197
                               // Up by 70 pixels and held still, so the list does not glide on.
                               "press 225 300\nwait 1\nmove 225 280\nwait 1\nmove 225 260\nwait 1\nmove 225 240\nwait 1\n"
                               "move 225 230\nwait 30\nrelease\nwait 5\n"  // 227 to 261
                               "tap 225 104\nwait 30\n"               // 266: the first entry's sliver
                               "tap 225 160\nwait 10\n";              // 297: the second entry's middle
    const std::vector<Json> trace = runTraced(script, 320);
    const auto scroll = [&](size_t frame) { return trace.at(frame - 1)["missions"]["scroll"].get<float>(); };
    EXPECT_EQ(trace.at(60)["ui.activeUI"], "Mission");
    EXPECT_FLOAT_EQ(scroll(61), 1.0f) << "the list opens at its top";
    EXPECT_LT(scroll(91), 0.99f) << "the wheel turned towards the player scrolls down";
    EXPECT_FLOAT_EQ(scroll(121), 1.0f) << "and away from the player back to the top";
    const float dragged = scroll(196);
    EXPECT_LT(dragged, 0.97f) << "a drag up scrolls down";
    EXPECT_GT(dragged, 0.5f);

    EXPECT_FLOAT_EQ(scroll(226), 1.0f);
    const Json* sliver = firstWhere(trace, 226, [](const Json& l) { return l["coin"] != 0; });
    ASSERT_NE(sliver, nullptr) << "the entry in full view takes its tap";
    EXPECT_GT(at(*sliver), 290u) << "the tap on the first entry's sliver claimed nothing";
    EXPECT_EQ((*sliver)["coin"], 15) << "the second mission's reward";
    EXPECT_EQ(saved().MissionClaimedCounterArray[0], 0);
    EXPECT_EQ(saved().MissionClaimedCounterArray[1], 1);
}

// A save no play leads to: counters far past their targets and below 0, claimed flags of 7 and -1.
// The game starts, a mission before the current one counts as done, none stays above its target,
// and the current one, already done, is left behind.
TEST_F(MissionFlowTest, AHostileSaveStartsWithEveryCounterWhereItsPlaceAllows)
{
    SaveGameData record = answered();
    record.CurrentMissionType = 2;
    record.MissionCounterArray = {999, -5, 9999, 400};
    record.MissionClaimedCounterArray = {7, -1};
    writeSave(record);
    const Json state = run("wait 30\ntap Missions\nwait 30\n", 62);
    EXPECT_EQ(state["ui"]["activeUI"], "Mission");
    EXPECT_EQ(state["missions"]["current"], 3) << "the third mission, at its target, is done";
    EXPECT_EQ(state["missions"]["currentCounter"], 0);
    EXPECT_TRUE(state["missions"]["unclaimed"].get<bool>());
    const SaveGameData after = saved();
    EXPECT_EQ(std::vector<std::int32_t>(after.MissionCounterArray.begin(), after.MissionCounterArray.begin() + 5),
              (std::vector<std::int32_t>{5, 10, 15, 0, 0}));
    EXPECT_EQ(after.MissionClaimedCounterArray[0], 1);
    EXPECT_EQ(after.MissionClaimedCounterArray[1], 0);
    EXPECT_EQ(after.CurrentMissionType, 3);
}

}  // namespace
