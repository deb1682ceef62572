/*
 * Checks how the fairness controller shifts the saved alpha modifier after each run: scores below
 * the target raise it, scores that reach the target lower it. A test sets the score in the shared
 * record, calls the adjustment and reads the modifier back from the same record. The streak
 * counter lives in the controller and the modifier in the record, so successive calls within a
 * test build on each other.
 */
#include "game/world/FairnessController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/world/SavedRecord.h"
#include "tests/engine/core/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The controller on its own, over the in-memory record, with the game's target of 10.
class FairnessControllerTest : public EngineTest {
protected:
    // The record is shared by the whole program, so it is reset before each test and again after
    // it.
    FairnessControllerTest() { SavedRecord::data() = SaveGameData{}; }
    ~FairnessControllerTest() override
    {
        // The scene goes first, so no component is left to use the record once it has been reset.
        engine.scene().destroyAll();
        SavedRecord::data() = SaveGameData{};
    }

    FairnessController& make(int targetScore = 10)
    {
        FairnessController::SceneSettings settings;
        settings.targetScore = targetScore;
        return engine.scene().createObject("Fairness").addComponent<FairnessController>(settings);
    }
    // One run ending with this score.
    std::vector<float> runs(FairnessController& fairness, const std::vector<int>& scores)
    {
        std::vector<float> modifiers;
        for (int score : scores) {
            SavedRecord::data().Score = score;
            fairness.AdjustFairness();
            modifiers.push_back(SavedRecord::data().AlphaModifier);
        }
        return modifiers;
    }
};

// The sum has one term more than the number of games: for 7 games at base 2 it is 1 + 2 + ... +
// 128 = 255. For 2 games, 9.4 gives 98.76 and 9.5 gives 100.75, the first to reach 100. Without a
// positive number of games and a positive maximum the base is 0.
TEST(FairnessBaseTest, TheBaseIsTheFirstTenthWhoseSumOfPowersReachesTheMaximum)
{
    struct Case {
        int games;
        float maximum;
        float base;
    };
    const Case cases[] = {
        // 1.9: 0.001 x 187.6 falls short of 0.2; 2.0: 0.001 x 255 reaches it.
        {7, 0.2f, 2.0f},
        // 1 + b reaches 3 at b = 2; 1 + b + b^2 reaches 0.1 at b = 9.5.
        {1, 0.003f, 2.0f},
        {2, 0.1f, 9.5f},
        {0, 0.2f, 0.0f},
        {-3, 0.2f, 0.0f},
        {7, 0.0f, 0.0f},
        {7, -1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FairnessController::CalculateBase(c.games, c.maximum), c.base, 1e-4f)
            << c.games << " games, maximum " << c.maximum;
}

TEST_F(FairnessControllerTest, PoorRunsPushItUpFasterAndFasterAndAGoodOneStartsOver)
{
    FairnessController& fairness = make();
    EXPECT_NEAR(fairness.Base(), 2.0f, 1e-5f);
    // A step is 0.001 times the base to the power of the streak: up by 0.002, 0.004 and 0.008,
    // then down by 0.001 at streak 0. A score of 10 equals the target and already counts as good.
    const std::vector<float> modifiers = runs(fairness, {3, 0, 9, 10});
    const std::vector<float> expected{0.002f, 0.006f, 0.014f, 0.013f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(modifiers[i], expected[i], 1e-6f) << "run " << i + 1;
    // The change of direction reset the streak to 0 rather than starting it at -1.
    EXPECT_EQ(fairness.ConsecutiveGamesCounter(), 0);
    // The second good run in a row moves the streak to -1, so the step is 0.002: 0.013 becomes
    // 0.011.
    runs(fairness, {12});
    EXPECT_EQ(fairness.ConsecutiveGamesCounter(), -1);
    EXPECT_NEAR(SavedRecord::data().AlphaModifier, 0.011f, 1e-6f);
}

TEST_F(FairnessControllerTest, SevenPoorRunsReachTheMaximumAndStayThere)
{
    FairnessController& fairness = make();
    // 0.002, 0.004, ... 0.064 add up to 0.126; the seventh step of 0.128 is cut at 0.2.
    const std::vector<float> modifiers = runs(fairness, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_NEAR(modifiers[5], 0.126f, 1e-5f);
    EXPECT_FLOAT_EQ(modifiers[6], 0.2f);
    EXPECT_FLOAT_EQ(modifiers[7], 0.2f);
}

TEST_F(FairnessControllerTest, AGoodFirstRunStaysAtZero)
{
    FairnessController& fairness = make();
    // The step down of 0.002 would go below zero; the modifier stops at 0. With no poor streak to
    // break, the counter goes straight to -1.
    EXPECT_EQ(runs(fairness, {10}).back(), 0.0f);
    EXPECT_EQ(fairness.ConsecutiveGamesCounter(), -1);
}

TEST_F(FairnessControllerTest, WithoutATargetNothingChanges)
{
    FairnessController& fairness = make(0);
    // Starts away from both 0 and the maximum, so a shift in either direction would show.
    SavedRecord::data().AlphaModifier = 0.05f;
    runs(fairness, {0, 3, 100});
    EXPECT_FLOAT_EQ(SavedRecord::data().AlphaModifier, 0.05f);
    EXPECT_EQ(fairness.ConsecutiveGamesCounter(), 0);
}

}  // namespace
