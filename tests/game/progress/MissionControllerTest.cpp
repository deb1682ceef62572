/*
 * Drives the mission controller from saved records and checks what it does with reports of
 * progress. A test fills the record first and calls start() afterwards, because the controller
 * brings the saved counters into line with the current position as it starts. Progress is then
 * read back from the saved record, from the CurrentCounter of the catalogue's entry and from the
 * controller itself, and these have to agree. The recording view counts the calls to the HUD.
 * Positions count from 0, so CurrentMissionType = 1 means M2, whose target is 20.
 */
#include "tests/game/progress/MissionFixture.h"

#include <gtest/gtest.h>

namespace {

using MissionControllerTest = MissionTest;

// M1 is refused because it lies before the current mission, M2 because the scene's last mission is
// M1, and M3 for lying past both.
TEST_F(MissionControllerTest, AReportForAnotherMissionOrOnePastTheLastChangesNothingNotEvenTheHud)
{
    record().CurrentMissionType = 1;
    record().MissionCounterArray[1] = 4;
    MissionController::SceneSettings settings = scoreMissions();
    settings.lastMissionType = M1;  // the scene offers one mission; the saved position is past it
    MissionController& missions = start(std::move(settings));
    for (MissionType reported : {M1, M2, M3})
        missions.UpdateMissionCounter(reported, 5, Kind::AddToCounter);
    // The record held 0 here: start() fills a mission before the current one up to its target.
    EXPECT_EQ(saved(M1), 10) << "a mission before the current one is done";
    // An accepted report would have made it 4 + 5 = 9.
    EXPECT_EQ(saved(M2), 4);
    EXPECT_EQ(saved(M3), 0);
    EXPECT_EQ(view.updates + view.flairs, 0);
}

TEST_F(MissionControllerTest, ASetAboveTheTargetCompletesTheMissionAndTheRunTakesNoMore)
{
    MissionController& missions = start(scoreMissions());
    missions.UpdateMissionCounter(M1, 3, Kind::SetToCounter);
    EXPECT_EQ(saved(M1), 3);
    EXPECT_EQ(counter(M1), 3);
    EXPECT_FALSE(missions.MissionCompleteDuringGameplay());

    // 25 is above M1's target of 10, so the excess is dropped and not carried over to M2.
    missions.UpdateMissionCounter(M1, 25, Kind::SetToCounter);
    EXPECT_EQ(saved(M1), 10) << "clamped to the target";
    EXPECT_EQ(counter(M1), 10);
    EXPECT_EQ(missions.CurrentMissionType(), M2);
    EXPECT_EQ(record().CurrentMissionType, 1);
    EXPECT_EQ(missions.CurrentMissionData(), asset.Find(M2));
    EXPECT_EQ(saved(M2), 0);
    EXPECT_TRUE(missions.MissionCompleteDuringGameplay());
    // One update for each accepted report, the completing one included.
    EXPECT_EQ(view.updates, 2);
    // The view asks for the flag inside the flair call, so the second value shows that the
    // controller sets it before it calls the HUD.
    EXPECT_EQ(view.completedWhenFlaired, (std::vector<bool>{false, true}));

    // The rest of the run counts for nothing, not even the next mission.
    missions.ReportScore(40);
    // M2 is current by now, so it is the flag from M1's completion that holds this report back.
    missions.UpdateMissionCounter(M2, 40, Kind::SetToCounter);
    EXPECT_EQ(saved(M2), 0);
    EXPECT_EQ(missions.CurrentMissionType(), M2);
    EXPECT_EQ(view.updates, 2);

    // The next run's HUD clears the flag and the next mission counts again.
    missions.ResetMissionCompleteDuringGameplay();
    missions.ReportScore(7);
    EXPECT_EQ(saved(M2), 7);
}

// Completion needs counter >= target: 9 + 1 reaches 10 and moves on to M2, 8 + 1 stays at 9. A
// negative amount is added as it is, so 5 - 2 leaves 3.
TEST_F(MissionControllerTest, AnAddReachingTheTargetExactlyCompletesOneBelowDoesNot)
{
    struct Case {
        int before;
        int added;
        bool completes;
    };
    const Case cases[] = {{9, 1, true}, {8, 1, false}, {0, 10, true}, {0, 9, false}, {5, -2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " + " << c.added);
        record().CurrentMissionType = 0;
        record().MissionCounterArray = {};
        record().MissionCounterArray[0] = c.before;
        MissionController& missions = start();
        missions.UpdateMissionCounter(M1, c.added, Kind::AddToCounter);
        EXPECT_EQ(saved(M1), c.before + c.added);
        EXPECT_EQ(missions.CurrentMissionType(), c.completes ? M2 : M1);
        EXPECT_EQ(missions.MissionCompleteDuringGameplay(), c.completes);
        // Each case needs a controller that starts from its own record. The old one is removed and
        // a frame runs before the next is made under the same name.
        engine.scene().find("Missions")->destroy();
        frames(1);
    }
}

// Position 4 is Mission5 with a target of 50. A report of 60 is clamped to 50, and with no mission
// after it the position stays where it is.
TEST_F(MissionControllerTest, TheLastMissionCompletedStaysCurrentAtItsTargetAndIsNotCountedUnclaimed)
{
    record().CurrentMissionType = 4;
    record().MissionClaimedCounterArray = {1, 1, 1, 1};
    MissionController& missions = start(scoreMissions());
    EXPECT_EQ(missions.LastMissionType(), MissionType::Mission5) << "the catalogue offers five";
    missions.ReportScore(60);
    EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission5);
    EXPECT_EQ(saved(MissionType::Mission5), 50);
    EXPECT_TRUE(missions.MissionCompleteDuringGameplay());
    EXPECT_FALSE(missions.IsMissionUnclaimed()) << "only missions before the current one are counted";

    // The next run does not undo it, though it is a one-run mission.
    missions.ResetMissionCompleteDuringGameplay();
    missions.ResetCurrentMissionCheckOnGameplay();
    EXPECT_EQ(saved(MissionType::Mission5), 50);
    // The flag is cleared by now, so the refusal comes from the counter being at its target
    // already.
    missions.ReportScore(3);
    EXPECT_EQ(saved(MissionType::Mission5), 50) << "a done mission takes no more reports";
}

// A run start sets the counter to 0 only if the current mission is in the settings' reset list and
// not yet complete. So 30 of 50 is lost, while 50 of 50 stays.
TEST_F(MissionControllerTest, ARunStartResetsOnlyTheCurrentOneRunMissionAndNotADoneFinalOne)
{
    struct Case {
        const char* what;
        int current;
        int counter;
        bool oneRun;
        int after;
    };
    const Case cases[] = {
        {"a one-run mission", 1, 7, true, 0},
        {"a mission kept across runs", 1, 7, false, 7},
        {"the final one-run mission, not yet done", 4, 30, true, 0},
        {"the final one-run mission, done", 4, 50, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record().CurrentMissionType = c.current;
        record().MissionCounterArray = {};
        record().MissionCounterArray[static_cast<size_t>(c.current)] = c.counter;
        // oneRun decides whether the missions are put in the reset list; they count the score
        // either way.
        MissionController& missions = start(scoreMissions(c.oneRun));
        missions.ResetCurrentMissionCheckOnGameplay();
        EXPECT_EQ(saved(MissionController::TypeOf(c.current)), c.after);
        EXPECT_EQ(counter(MissionController::TypeOf(c.current)), c.after);
        engine.scene().find("Missions")->destroy();
        frames(1);
    }
}

// Start takes three steps here: 500 is cut to M2's target of 20, that completes M2, and the
// position moves to M3 with its counter set to 0.
TEST_F(MissionControllerTest, ASavedCounterAboveItsTargetIsClampedAtStartAndTheMissionCompletesAtOnce)
{
    record().CurrentMissionType = 1;
    record().MissionCounterArray[1] = 500;
    record().MissionCounterArray[2] = 7;  // left from an older game: the next mission starts at 0
    MissionController& missions = start(scoreMissions());
    EXPECT_EQ(saved(M2), 20);
    EXPECT_EQ(counter(M2), 20);
    EXPECT_EQ(missions.CurrentMissionType(), M3);
    EXPECT_EQ(record().CurrentMissionType, 2);
    EXPECT_EQ(saved(M3), 0);
    EXPECT_EQ(missions.CurrentMissionData(), asset.Find(M3));
    EXPECT_FALSE(missions.MissionCompleteDuringGameplay()) << "it was not completed in a run";
    EXPECT_EQ(view.updates, 0);
}

// The reset covers the position, the whole saved counter array and the catalogue's running
// counters. The claimed flags are left alone, so a reward taken once stays taken.
TEST_F(MissionControllerTest, ResettingAllMissionsStartsAtTheFirstAndKeepsTheClaimedFlags)
{
    record().CurrentMissionType = 3;
    record().MissionCounterArray = {10, 20, 30, 12};
    record().MissionClaimedCounterArray = {1, 0, 1};
    record().MissionCounterArray[40] = 9;  // past the catalogue: cleared too
    MissionController& missions = start();
    missions.ResetAllMissionsAndStartAtFirstMission();
    EXPECT_EQ(missions.CurrentMissionType(), M1);
    EXPECT_EQ(record().CurrentMissionType, 0);
    EXPECT_EQ(missions.CurrentMissionData(), asset.Find(M1));
    EXPECT_EQ(record().MissionCounterArray, (std::array<std::int32_t, SaveGameData::ArrayLength>{}));
    for (const auto& [type, data] : asset.MissionDictionary)
        EXPECT_EQ(data.CurrentCounter, 0);
    EXPECT_EQ(record().MissionClaimedCounterArray[0], 1);
    EXPECT_EQ(record().MissionClaimedCounterArray[2], 1);
}

// Only flags at indexes below the current position matter: at position 3 with {1, 1, 0, 0} index 2
// is still 0, so a reward is waiting.
TEST_F(MissionControllerTest, AMissionIsUnclaimedWhenOneBeforeTheCurrentWaitsForItsReward)
{
    struct Case {
        int current;
        std::array<std::int32_t, 4> claimed;
        bool unclaimed;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0}, false},  // nothing done yet
        {1, {0, 0, 0, 0}, true},
        {1, {1, 0, 0, 0}, false},
        {3, {1, 1, 0, 0}, true},
        {3, {1, 1, 1, 0}, false},  // the current one's flag does not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        record().CurrentMissionType = c.current;
        // The saved array is longer than the four flags of a case, so the rest is cleared first.
        record().MissionClaimedCounterArray = {};
        std::copy(c.claimed.begin(), c.claimed.end(), record().MissionClaimedCounterArray.begin());
        MissionController& missions = start();
        EXPECT_EQ(missions.IsMissionUnclaimed(), c.unclaimed);
        engine.scene().find("Missions")->destroy();
        frames(1);
    }
}

// A save file that the catalogue cannot back: the game starts, brings every counter to what its
// place allows, and never hands out a mission the catalogue lacks.
TEST_F(MissionControllerTest, ASavedPositionPastAShortCatalogueMeansEveryOfferedMissionIsDone)
{
    // Counted from 0 this is Mission31, while the catalogue ends at Mission5.
    record().CurrentMissionType = 30;
    record().MissionCounterArray[0] = 2;  // done, by its place before the current one
    record().MissionClaimedCounterArray = {1, 1, 1, 1, 1};
    MissionController& missions = start(scoreMissions());
    EXPECT_EQ(missions.LastMissionType(), MissionType::Mission5);
    EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission31) << "the saved position is kept";
    // Code that shows the current mission has to expect null here.
    EXPECT_EQ(missions.CurrentMissionData(), nullptr);
    EXPECT_EQ(saved(M1), 10);
    EXPECT_FALSE(missions.IsMissionUnclaimed()) << "missions past the catalogue have nothing to claim";
    // Neither call may touch the mission's data, as there is none.
    missions.ReportScore(100);
    missions.ResetCurrentMissionCheckOnGameplay();
    EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission31);
    EXPECT_EQ(view.updates, 0);
}

// M2 and M3 lie after the current mission. 999 is cut to M2's target of 20, but 25 is within M3's
// 30 and stays. Neither completes, since only the current mission can.
TEST_F(MissionControllerTest, LockedCountersAboveTheirTargetsAreBroughtDown)
{
    record().CurrentMissionType = 0;
    record().MissionCounterArray = {3, 999, 25};
    start();
    EXPECT_EQ(saved(M1), 3);
    EXPECT_EQ(saved(M2), 20);
    EXPECT_EQ(saved(M3), 25);
    EXPECT_EQ(counter(M2), 20);
}

TEST_F(MissionControllerTest, MissionsAreOfferedUpToTheFirstGapInTheCatalogue)
{
    // Must come before start(), which works out the last mission. Mission4 and Mission5 stay in
    // the dictionary but cannot be reached across the gap.
    asset.MissionDictionary.erase(M3);
    record().CurrentMissionType = 1;
    MissionController& missions = start(scoreMissions());
    EXPECT_EQ(missions.LastMissionType(), M2);
    missions.ReportScore(20);
    EXPECT_EQ(missions.CurrentMissionType(), M2) << "no advance to a mission the catalogue lacks";
    EXPECT_EQ(saved(M2), 20);
}

}  // namespace
