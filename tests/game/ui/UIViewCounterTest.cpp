/*
 * Checks how the coin and score counters turn a change of the saved amount into numbers on screen.
 * Most tests change the amount through the game controller, which passes it to the record and to
 * the counter wired to it, then step fixed frames and compare the amounts shown with exact lists.
 * Pausing, an inactive object, a missing label and a destroyed counter are the special cases.
 */
#include "tests/game/state/SaveFixture.h"

#include "engine/ui/Text.h"
#include "game/state/DeploymentSettings.h"
#include "game/state/GameController.h"
#include "game/ui/UIViewCoin.h"
#include "game/ui/UIViewScore.h"

#include <vector>

namespace {

// A save record, the game controller and the two counters with their labels, as the scene wires
// them. Frames are 1/16 s, so a count over 0.25 s takes exactly four steps.
class UIViewCounterTest : public SaveTest {
protected:
    static constexpr float Step = 1.0f / 16.0f;

    // The record is filled before the counters are created, and one frame runs at the end, so each
    // test begins with 1000 coins and a score of 12345 already shown.
    UIViewCounterTest()
    {
        DeploymentSettings::load(folder.file("no-deployment.json"));  // every setting empty
        startController();
        record().Coin = 1000;
        record().Score = 12345;
        coin = &counter<UIViewCoin>("Coin Counter");
        score = &counter<UIViewScore>("Score Counter");
        GameController::SceneSettings settings;
        settings.uiViewCoin = coin;
        settings.uiViewScore = score;
        controller = &engine.scene().createObject("Game Controller").addComponent<GameController>(settings);
        step(1);
    }
    // The settings are static and would outlive the fixture, so they are reset, after the objects
    // are gone.
    ~UIViewCounterTest() override
    {
        engine.scene().destroyAll();
        DeploymentSettings::reset();
    }

    template <class T> T& counter(const char* name)
    {
        SceneObject& object = engine.scene().createObject(name);
        object.addComponent<Text>();
        return object.addComponent<T>();
    }

    // The view must have a Text beside it, as the pointer is used unchecked; the counter without a
    // label is therefore read through shownAmount().
    static const std::string& label(const Component& view) { return view.sceneObject().getComponent<Text>()->text(); }
    SaveGameData& record() { return SaveGameController::Instance->SaveGameData(); }
    void step(int count) { frames(count, Step); }

    // The amounts the counter shows now and after each of the next `count` frames.
    std::vector<int> shownOverFrames(const UIViewCounter& view, int count)
    {
        std::vector<int> shown{view.shownAmount()};
        for (int i = 0; i < count; ++i) {
            step(1);
            shown.push_back(view.shownAmount());
        }
        return shown;
    }

    UIViewCoin* coin = nullptr;
    UIViewScore* score = nullptr;
    GameController* controller = nullptr;
};

TEST_F(UIViewCounterTest, TheSavedValuesAreShownGroupedFromTheStart)
{
    EXPECT_EQ(coin->shownAmount(), 1000);
    EXPECT_EQ(label(*coin), "1,000");
    EXPECT_EQ(score->shownAmount(), 12345);
    EXPECT_EQ(label(*score), "12,345");
}

// 250 coins over four steps is 62.5 a step: 1062.5 shows as 1062 and 1187.5 as 1187, the fraction
// dropped. The fifth frame shows that the count stays on its target.
TEST_F(UIViewCounterTest, ACountRunsFromTheShownNumberToTheNewValueOverItsDuration)
{
    controller->AddCoin(250, 0.25f);
    EXPECT_EQ(shownOverFrames(*coin, 5), (std::vector<int>{1000, 1062, 1125, 1187, 1250, 1250}));
    EXPECT_EQ(label(*coin), "1,250");
}

TEST_F(UIViewCounterTest, CountingDownShowsFallingNumbersAndEndsOnTheNewBalance)
{
    controller->RemoveCoin(250, 0.25f);
    EXPECT_EQ(shownOverFrames(*coin, 4), (std::vector<int>{1000, 937, 875, 812, 750}));
    EXPECT_EQ(label(*coin), "750");
}

// From 500, half-way to 1000, the 1500 left to 2000 is spread over four new steps of 375.
TEST_F(UIViewCounterTest, ASecondUpdateContinuesFromTheNumberOnScreen)
{
    controller->SetScore(0, 0.0f);
    controller->SetScore(1000, 0.25f);
    step(2);
    ASSERT_EQ(score->shownAmount(), 500);
    controller->SetScore(2000, 0.25f);
    EXPECT_EQ(shownOverFrames(*score, 4), (std::vector<int>{500, 875, 1250, 1625, 2000}));
    EXPECT_EQ(label(*score), "2,000");
}

// 400 over four steps is 100 each. One is taken before the pause, the list of 11 is the start and
// ten paused frames, and the other three follow after resuming.
TEST_F(UIViewCounterTest, TheCountStandsStillWhileTheGameIsPaused)
{
    controller->AddCoin(400, 0.25f);
    step(1);
    ASSERT_EQ(coin->shownAmount(), 1100);
    controller->PauseGame();
    EXPECT_EQ(shownOverFrames(*coin, 10), std::vector<int>(11, 1100));
    controller->ResumeGame();
    EXPECT_EQ(shownOverFrames(*coin, 3), (std::vector<int>{1100, 1200, 1300, 1400}));
}

TEST_F(UIViewCounterTest, AZeroDurationShowsTheValueAtOnce)
{
    controller->SetCoin(5, 0.0f);
    EXPECT_EQ(coin->shownAmount(), 5);
    EXPECT_EQ(label(*coin), "5");
}

TEST_F(UIViewCounterTest, AnInactiveCounterShowsTheNewValueAtOnce)
{
    coin->sceneObject().setActive(false);
    controller->AddCoin(234, 1.0f);
    EXPECT_EQ(coin->shownAmount(), 1234);
    EXPECT_EQ(label(*coin), "1,234");
}

// The controller isn't wired to this counter, so the test calls it directly; the call takes only a
// duration, and the amount comes from the record.
TEST_F(UIViewCounterTest, ACounterWithoutALabelStillCounts)
{
    UIViewCoin& bare = engine.scene().createObject("Bare Counter").addComponent<UIViewCoin>();
    step(1);
    EXPECT_EQ(bare.shownAmount(), 1000);
    bare.UpdateCoinText(0.25f);
    record().Coin = 2000;
    bare.UpdateCoinText(0.0f);
    EXPECT_EQ(bare.shownAmount(), 2000);
}

// The fixture's coin and score pointers must not be used after this, so only the record is
// checked.
TEST_F(UIViewCounterTest, TheControllerForgetsACounterThatWasDestroyed)
{
    coin->sceneObject().destroy();
    score->sceneObject().destroy();
    step(1);
    controller->AddCoin(5, 0.25f);
    controller->SetScore(7, 0.25f);
    step(5);
    EXPECT_EQ(record().Coin, 1005);
    EXPECT_EQ(record().Score, 7);
}

}  // namespace
