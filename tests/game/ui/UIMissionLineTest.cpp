/*
 * Plays runs with missions under way and checks the mission line on the HUD, the question that
 * follows a completed mission at the game over, and what resetting the game clears. Points go in
 * through the game controller, the run is failed, and buttons lead on from screen to screen;
 * labels, the screen stack and the save record are then compared. Where a test needs earlier
 * progress, setMissions comes after load and before the run.
 */
#include "tests/game/ui/MissionScreenFixture.h"

#include "engine/core/Time.h"

namespace {

// The HUD's mission line during runs, the question at game over and the reset of the game.
class UIMissionLineTest : public MissionScreenTest {
protected:
    std::string line(const char* part) { return object(part).getComponent<Text>()->text(); }
    bool completeShows() { return object("Mission Complete").activeSelf(); }
    void score(int points)
    {
        // Points are added one by one, so a mission can complete in the middle of a call. With 3
        // points already scored, score(4) reaches the goal of 5 on its second point, and the other
        // two arrive with the mission done.
        for (int i = 0; i < points; ++i)
            GameController::Instance->AddScore(1, 0.0f);
    }
    int played(AudioController::SoundEffectType effect) { return AudioController::Instance->soundEffectsPlayed(effect); }
};

TEST_F(UIMissionLineTest, TheLineFollowsTheRunAndCelebratesTheMissionCompleted)
{
    load();
    play();
    EXPECT_EQ(line("Mission Content"), "Score 5 in one run");
    EXPECT_EQ(line("Mission Current Counter"), "0");
    EXPECT_EQ(line("Mission Max Counter"), "/5");
    EXPECT_FALSE(completeShows());
    score(3);
    EXPECT_EQ(line("Mission Current Counter"), "3");
    EXPECT_EQ(missions().CurrentMissionType(), MissionType::Mission1);

    // The sound count is a running total, so the test keeps the value from before and expects
    // exactly one more.
    const int celebrations = played(AudioController::SoundEffectType::MissionComplete);
    score(4);
    EXPECT_EQ(missions().CurrentMissionType(), MissionType::Mission2);
    EXPECT_EQ(line("Mission Content"), "Score 5 in one run") << "the mission just completed";
    EXPECT_EQ(line("Mission Current Counter"), "");
    EXPECT_EQ(line("Mission Max Counter"), "");
    EXPECT_TRUE(completeShows());
    EXPECT_EQ(played(AudioController::SoundEffectType::MissionComplete), celebrations + 1);
    EXPECT_EQ(record().MissionCounterArray[1], 0) << "the rest of the run counts for nothing";

    // The next run starts on the next mission, at 0.
    failRun();
    // The completed mission has put its question on top of the game over, so it has to be answered
    // before Play Again can be pressed.
    press(UIConfirm::NoButton);
    press(UIGameOver::PlayAgainButton);
    EXPECT_EQ(line("Mission Content"), "Score 10 in one run");
    EXPECT_EQ(line("Mission Current Counter"), "0");
    EXPECT_FALSE(completeShows());
}

TEST_F(UIMissionLineTest, TheLastMissionShowsItsOwnTextWhenCompletedAndThenAllAreDone)
{
    load();
    // Forty-nine missions are done and the last stands at 249 of 250. The run starts it at 0
    // again, so one more point would not do and all 250 are scored.
    setMissions(49, 249, {});
    play();
    EXPECT_EQ(line("Mission Current Counter"), "0") << "a one-run mission starts each run at 0";
    score(250);
    EXPECT_EQ(missions().CurrentMissionType(), MissionType::Mission50);
    EXPECT_EQ(line("Mission Content"), "Legend: score 250");
    EXPECT_TRUE(completeShows());
    failRun();
    press(UIConfirm::NoButton);
    press(UIGameOver::PlayAgainButton);
    EXPECT_EQ(line("Mission Content"), UIGame::MissionsCompleteText);
    EXPECT_EQ(line("Mission Current Counter"), "");
    // A further run has begun by now; the reset at the start of a run must not touch a mission
    // that is already complete.
    EXPECT_EQ(record().MissionCounterArray[49], 250) << "the final mission stays done";
}

TEST_F(UIMissionLineTest, YesAtTheGameOverOfARunThatCompletedAMissionEndsOnTheMissionScreen)
{
    load();
    play();
    score(5);
    failRun();
    EXPECT_EQ(stack(), (Stack{"Display", "Game", "GameOver", "Confirm"}));
    EXPECT_EQ(ui().screen<UIConfirm>()->Confirm(), UIConfirm::ConfirmType::MissionComplete);
    EXPECT_EQ(ui().screen<UIConfirm>()->Title(), "Mission Complete");
    EXPECT_EQ(ui().screen<UIConfirm>()->Content(), "Would you like to claim your <#57FF6DFF>mission reward</color> now?");
    EXPECT_FALSE(missions().MissionCompleteDuringGameplay()) << "offered once";
    press(UIConfirm::YesButton);
    frames(20);
    EXPECT_EQ(stack(), (Stack{"Display", "Mission"}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(shown(entry(1), "Tap To Claim"));
    EXPECT_TRUE(world().gameCoinObjects().empty()) << "the main menu's display cleared the run on the way";
    // Entries are numbered from 1 and missionData from 0, so both lines are about the same
    // mission.
    press(name(1).c_str());
    EXPECT_EQ(record().Coin, missionData(0).RewardAmount);
}

TEST_F(UIMissionLineTest, NoRunCompletesAMissionWithoutAQuestion)
{
    load();
    play();
    score(4);
    failRun();
    EXPECT_EQ(stack(), (Stack{"Display", "Game", "GameOver"}));
}

TEST_F(UIMissionLineTest, ResettingTheGameStartsTheMissionsAgain)
{
    load();
    // Six missions are done and the seventh stands at 3. Missions 1, 2 and 4 are claimed, which
    // leaves 3, 5 and 6 with a reward waiting, so the badge has something to lose in the reset.
    setMissions(6, 3, {1, 1, 0, 1});
    press(UIMainMenu::OptionsButton);
    frames(20);
    press(UIOptions::ResetGameButton);
    press(UIConfirm::YesButton);
    frames(20);
    EXPECT_EQ(missions().CurrentMissionType(), MissionType::Mission1);
    EXPECT_EQ(record().MissionCounterArray, (std::array<std::int32_t, 50>{}));
    EXPECT_EQ(record().MissionClaimedCounterArray, (std::array<std::int32_t, 50>{}));
    // The mission data holds a counter of its own beside the array in the save, and the reset has
    // to clear both.
    EXPECT_EQ(missionData(2).CurrentCounter, 0);
    EXPECT_FALSE(object(UIMainMenu::MissionBadge).activeSelf());
}

// On the narrowest phone the line is as wide as anywhere: every description fits on it in one row.
TEST_F(UIMissionLineTest, EveryDescriptionFitsOnTheLine)
{
    load();
    Text& content = *object("Mission Content").getComponent<Text>();
    const float width = content.rectTransform().rect().width;
    ASSERT_GT(width, 400.0f);
    for (const auto& [type, mission] : MissionAsset::shared().MissionDictionary) {
        content.setText(mission.Content);
        EXPECT_LE(content.preferredWidth(), width) << mission.Content;
    }
    // A text that is too long must measure wider than the line; otherwise the loop above would
    // also pass with a width that never grows.
    content.setText("Score 100 in one run and then some more");
    EXPECT_GT(content.preferredWidth(), width) << "the measure measures";
}

}  // namespace
