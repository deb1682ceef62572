/*
 * Covers the offer to continue a failed run: when it is made, how its countdown closes it, and
 * what Yes and No leave behind. The offer stops the game clock, so its timer and the delayed No
 * button run on real time, and the tests drive them with frames of a chosen length. Yes returns to
 * the run and uses up its one continue, while No and a finished countdown lead to the game over
 * without using it.
 */
#include "tests/game/ui/ScreenFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/ui/UIGameContinue.h"

namespace {

using Platform = Application::RuntimePlatform;

// Tests that call offer first make sure there is a network, because without one failRun leads to
// the game over and there is no offer to examine.
class UIGameContinueTest : public ScreenTest {
protected:
    static bool online()
    {
        return Application::internetReachability() != Application::NetworkReachability::NotReachable;
    }

    // A run on the desktop editor that has just failed: the continue offer is up.
    void offer()
    {
        Application::setPlatform(Platform::Editor);
        load();
        play();
        failRun();
    }
    UIGameContinue& screen() { return *ui().screen<UIGameContinue>(); }
    SceneObject& noButton() { return object(UIGameContinue::NoButton); }
    float bar() { return object("Timer Bar").getComponent<Image>()->fillAmount(); }
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would run on.
#define REQUIRE_NETWORK()                                                                                    \
    if (!online())                                                                                           \
    GTEST_SKIP() << "the continue offer needs a network, and this machine reports none"

TEST_F(UIGameContinueTest, NoOfferWithoutNetworkOnPhonesOrForASecondFailure)
{
    REQUIRE_NETWORK();
    // Each case changes the platform, the network or the run's history, and the first is the only
    // one that ends with an offer.
    struct Case {
        const char* what;
        Platform platform;
        bool offline;
        bool continuedBefore;
        Stack after;
    };
    const Stack offered{"Display", "Game", "GameContinue"};
    const Stack over{"Display", "Game", "GameOver"};
    const Case cases[] = {
        {"the editor, online", Platform::Editor, false, false, offered},
        {"the editor, offline", Platform::Editor, true, false, over},
        {"android: no reward video can be loaded", Platform::Android, false, false, over},
        {"ios: no reward video can be loaded", Platform::IPhonePlayer, false, false, over},
        {"a second failure after a granted continue", Platform::Editor, false, true, over},
    };
    for (const Case& c : cases) {
        Application::setPlatform(c.platform);
        Application::setOffline(c.offline);
        load();
        play();
        // The first failure is used to take the continue, so the failure below is the second of
        // the same run. The fatal check makes sure the run really resumed in between.
        if (c.continuedBefore) {
            failRun();
            press(UIGameContinue::YesButton);
            frames(2);
            ASSERT_EQ(stack(), (Stack{"Display", "Game"})) << c.what;
        }
        failRun();
        EXPECT_EQ(stack(), c.after) << c.what;
        EXPECT_EQ(Time::timeScale(), 0.0f) << c.what << ": either screen pauses the game";
        // Both end screens leave the time scale at 0, and it is not part of the scene, so it has
        // to be put back before the next case plays.
        engine.scene().destroyAll();
        Time::setTimeScale(1.0f);
    }
}

TEST_F(UIGameContinueTest, TheOfferCountsDownOnRealTimeAndClosesNearItsEnd)
{
    REQUIRE_NETWORK();
    offer();
    ASSERT_EQ(ui().ActiveUI(), UIType::GameContinue);
    EXPECT_TRUE(screen().TimerEnabled());
    // The bar shows the remaining share of these 10 s, so its closing threshold of 0.008 stands
    // for 0.08 s left.
    EXPECT_FLOAT_EQ(screen().Timer(), 10.0f);
    // Twentieths of a second: 9.9 s are left after 198 frames, and the bar reads 0.01.
    frames(198, 0.05f);
    EXPECT_EQ(ui().ActiveUI(), UIType::GameContinue);
    EXPECT_NEAR(bar(), 0.01f, 1e-4f);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the countdown ran while the game stood still";
    frames(1, 0.05f);  // 0.05 s left: the bar is under 0.008 and the offer closes
    EXPECT_EQ(stack(), (Stack{"Display", "Game", "GameOver"}));
    EXPECT_FALSE(screen().TimerEnabled());
    // Letting the time run out counts as declining, so the run's continue is not marked as used.
    EXPECT_FALSE(screen().GameContinueUsed());
}

TEST_F(UIGameContinueTest, ACountdownThatJumpsBelowZeroLeavesTheOfferOpen)
{
    REQUIRE_NETWORK();
    offer();
    // Steps of 0.3 s are longer than the closing window, which lies between 0 and 0.08 s. The
    // timer goes from 0.1 to -0.2 in one frame and never has a value inside it.
    frames(33, 0.3f);  // 0.1 s left: the bar reads 0.01
    EXPECT_NEAR(bar(), 0.01f, 1e-4f);
    frames(5, 0.3f);  // below zero without ever reaching the threshold
    EXPECT_EQ(ui().ActiveUI(), UIType::GameContinue);
    EXPECT_NEAR(bar(), 0.01f, 1e-4f) << "the bar keeps its last fill";
    // With the countdown past its end, the No button is still a way out to the game over.
    press(UIGameContinue::NoButton);
    EXPECT_EQ(stack(), (Stack{"Display", "Game", "GameOver"}));
}

TEST_F(UIGameContinueTest, TheNoButtonShowsAfterSevenTenthsOfARealSecond)
{
    REQUIRE_NETWORK();
    offer();
    EXPECT_FALSE(noButton().activeSelf());
    // The two checks fall on either side of 0.7 s, at 0.65 and 0.75, so rounding in the summed
    // frame times cannot tip the result.
    frames(39);  // 0.65 s
    EXPECT_FALSE(noButton().activeSelf());
    frames(6);  // 0.75 s
    EXPECT_TRUE(noButton().activeSelf());
    press(UIGameContinue::NoButton);
    EXPECT_EQ(stack(), (Stack{"Display", "Game", "GameOver"}));
    EXPECT_FALSE(noButton().activeSelf()) << "hidden again for the next offer";
    EXPECT_FALSE(screen().GameContinueUsed()) << "declining does not use the run's continue";
}

TEST_F(UIGameContinueTest, YesResumesTheRunWithAFullCountdown)
{
    REQUIRE_NETWORK();
    offer();
    press(UIGameContinue::YesButton);
    EXPECT_EQ(stack(), (Stack{"Display", "Game"}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(screen().GameContinueUsed());
    EXPECT_FALSE(screen().TimerEnabled());
    // The countdown is read after one frame has run, so the limit below sits slightly under the
    // full time to allow for what that frame used up.
    frames(1);
    EXPECT_TRUE(world().countdownRunning());
    EXPECT_GT(world().countdownTimer(), 14.9f);
    EXPECT_EQ(ui().ActiveUI(), UIType::Game) << "Yes asks for no game over";
    // A second failure goes straight to the game over; the next run has its continue again.
    failRun();
    ASSERT_EQ(ui().ActiveUI(), UIType::GameOver);
    press(UIGameOver::PlayAgainButton);
    // The mark belongs to a run, not to the launch, and playing again is what clears it.
    EXPECT_FALSE(screen().GameContinueUsed());
}

}  // namespace
