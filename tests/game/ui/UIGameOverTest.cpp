/*
 * Takes runs to their game over and checks what that writes into the live save record and into
 * GameData.dat, and what the screen shows. Except in the last test, which fails a real run, the
 * score is put straight into the record and the game over is displayed at once. The first run
 * starts from the main menu's play button and further ones from Play Again, so values kept in the
 * record build up from run to run.
 */
#include "tests/game/ui/ScreenFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace {

class UIGameOverTest : public ScreenTest {
protected:
    // The game over of a run that scored `score`.
    void gameOverWith(int score)
    {
        // The score must be in the record before the display, because the display works out the
        // high score, the score list and the modifier from it.
        record().Score = score;
        ui().DisplayUIGameOver();
    }
    SaveGameData saved() const
    {
        const auto text = readWrittenFile(data.file("GameData.dat"));
        EXPECT_TRUE(text.has_value());
        return SaveGameData::FromJsonText(text.value_or("")).value_or(SaveGameData{});
    }
    std::string label(const char* name) { return object(name).getComponent<Text>()->text(); }
};

TEST_F(UIGameOverTest, TheHighScoreChangesOnlyWhenBeaten)
{
    struct Case {
        int high;
        int score;
        int highAfter;
    };
    for (const Case c : {Case{5, 3, 5}, Case{5, 5, 5}, Case{5, 8, 8}, Case{0, 0, 0}}) {
        load();
        press(UIMainMenu::PlayButton);
        record().HighScore = c.high;
        gameOverWith(c.score);
        EXPECT_EQ(record().HighScore, c.highAfter) << c.high << " vs " << c.score;
        EXPECT_EQ(saved().HighScore, c.highAfter) << c.high << " vs " << c.score;
        // The next case loads again within the same test, so the scene is torn down by hand. The
        // time scale goes back to 1 because the game over leaves it at 0.
        engine.scene().destroyAll();
        Time::setTimeScale(1.0f);
    }
}

TEST_F(UIGameOverTest, TheTenLatestScoresAreKeptNewestFirst)
{
    load();
    // Rated already: no prompt comes over the game over after the fifth run.
    record().UIRateGameEnabled = false;
    press(UIMainMenu::PlayButton);
    gameOverWith(0);
    EXPECT_EQ(record().GameOverScoreList, std::vector<std::int32_t>{0}) << "a score of 0 counts too";
    for (int score = 1; score <= 10; ++score) {
        press(UIGameOver::PlayAgainButton);
        gameOverWith(score);
    }
    const std::vector<std::int32_t> latest{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(record().GameOverScoreList, latest) << "after 11 game overs the first is gone";
    EXPECT_EQ(saved().GameOverScoreList, latest);
    EXPECT_EQ(GameController::Instance->GameOverCounter(), 11);
}

// The game's target is 10: three runs below it push the modifier up faster and faster, a run that
// reaches it brings it down by the first step.
TEST_F(UIGameOverTest, EachGameOverAdjustsTheFairnessModifierInTheSave)
{
    load();
    press(UIMainMenu::PlayButton);
    const int scores[] = {0, 3, 9, 10};
    // The steps up are 0.002, 0.004 and 0.008, doubling with each run below 10. A score of exactly
    // 10 counts as reaching the target and takes off 0.001.
    const float modifiers[] = {0.002f, 0.006f, 0.014f, 0.013f};
    for (size_t i = 0; i < std::size(scores); ++i) {
        if (i > 0)
            press(UIGameOver::PlayAgainButton);
        gameOverWith(scores[i]);
        EXPECT_NEAR(saved().AlphaModifier, modifiers[i], 1e-6f) << "score " << scores[i];
    }
}

TEST_F(UIGameOverTest, AnOverlongListFromAnOldFileIsCutToTen)
{
    load();
    // With the 3 added there are 15 entries, so the cut has to drop five at once, not just the
    // oldest one.
    record().GameOverScoreList.assign(14, 7);
    press(UIMainMenu::PlayButton);
    gameOverWith(3);
    ASSERT_EQ(record().GameOverScoreList.size(), 10u);
    EXPECT_EQ(record().GameOverScoreList.front(), 3);
}

TEST_F(UIGameOverTest, TheInterstitialDelayCountsDownToZero)
{
    load();
    ASSERT_EQ(record().AdsDelayCounter, 1);
    press(UIMainMenu::PlayButton);
    gameOverWith(0);
    EXPECT_EQ(record().AdsDelayCounter, 0);
    EXPECT_EQ(saved().AdsDelayCounter, 0);
    press(UIGameOver::PlayAgainButton);
    gameOverWith(0);
    EXPECT_EQ(record().AdsDelayCounter, 0) << "it stops at 0";
}

TEST_F(UIGameOverTest, ItShowsTheLevelAndPausesUntilLeft)
{
    load();
    record().Level = 4;
    play();
    failRun();
    EXPECT_EQ(stack(), (Stack{"Display", "Game", "GameOver"}));
    EXPECT_EQ(label("Result"), "Current Level:");
    EXPECT_EQ(label("Result Level"), "4");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    press(UIGameOver::MainMenuButton);
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
