/*
 * Drives the rating prompt inside the game scene: how the slider's value turns into a number of
 * lit stars, when a game over brings the prompt up, and what submitting leaves behind. The tests
 * start and fail runs through the game's own buttons, then compare the prompt's answers with the
 * images drawn, the save record and the active screen. Each test calls load() before it touches
 * any of these.
 */
#include "tests/game/ui/ScreenFixture.h"

#include "engine/platform/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UIRateGame.h"
#include "game/util/ColorExtension.h"

namespace {

class UIRateGameTest : public ScreenTest {
protected:
    UIRateGame& rate() { return *ui().screen<UIRateGame>(); }
    Slider& stars() { return *object(UIRateGame::StarsSlider).getComponent<Slider>(); }
    // Five runs started, the last one failed: the game over asks when the prompt is due.
    void fiveRunsThenGameOver() { runsThenGameOver(5); }
    // play() starts the first run, so the loop begins at 2 and adds the rest: for 5 it goes round
    // four times, and the failRun() after it ends the fifth run. The 62 frames after Play Again
    // see the new run through its start animation before it is failed.
    void runsThenGameOver(int runs)
    {
        play();
        for (int run = 2; run <= runs; ++run) {
            failRun();
            frames(30);
            press(UIGameOver::PlayAgainButton);
            frames(62);
        }
        failRun();
        frames(30);
    }
    // Counts by exact colour on the images themselves, so it checks the drawing independently of
    // the number LitStars() reports.
    int litImages()
    {
        const Color lit = ColorExtension::HexToColor(UIRateGame::LitColor);
        int n = 0;
        std::vector<Image*> images;
        object("Stars").getComponentsInChildren<Image>(images, true);
        for (const Image* image : images)
            n += image->color() == lit;
        return n;
    }
};

TEST_F(UIRateGameTest, TheSliderLightsStarsByItsThresholds)
{
    load();
    struct Case {
        float value;
        int lit;
    };
    // A value equal to a threshold still belongs to the lower count: 0.16 lights one star, 0.1601
    // two. The steps to three and to four stars are only bracketed, between 0.4 and 0.5 and
    // between 0.63 and 0.85.
    for (const Case c : {Case{0.0f, 0}, Case{0.001f, 0}, Case{0.0011f, 1}, Case{0.16f, 1}, Case{0.1601f, 2},
                         Case{0.4f, 2}, Case{0.5f, 3}, Case{0.63f, 3}, Case{0.85f, 4}, Case{0.8501f, 5},
                         Case{1.0f, 5}}) {
        stars().setValue(c.value);
        EXPECT_EQ(rate().LitStars(), c.lit) << c.value;
        EXPECT_EQ(litImages(), c.lit) << c.value;
        EXPECT_EQ(button(UIRateGame::SubmitButton).interactable(), c.lit > 0) << c.value;
        EXPECT_EQ(object(UIRateGame::SubmitCaption).getComponent<Text>()->color(),
                  ColorExtension::HexToColor(c.lit > 0 ? UIRateGame::LitColor : UIRateGame::UnlitColor))
            << c.value;
    }
}

TEST_F(UIRateGameTest, ItIsDueAfterFiveRunsUntilAnsweredOrPutOff)
{
    // A test build takes the player for an adult; the flow tests ask a child.
    struct Case {
        const char* what;
        bool enabled;
        double nextShowInMinutes;
        bool due;
    };
    // "answered" has a time that is already due, so only the switch holds it back; "later" is held
    // back only by its time, a minute ahead, which the five runs must not use up.
    for (const Case c : {Case{"due", true, -1.0, true}, Case{"due this minute", true, 0.0, true},
                         Case{"answered", false, 0.0, false}, Case{"later", true, 1.0, false}}) {
        load();
        record().UIRateGameEnabled = c.enabled;
        record().UIRateGameNextShowTime = DateTime::now().addMinutes(c.nextShowInMinutes).ticks();
        fiveRunsThenGameOver();
        EXPECT_EQ(rate().CanDisplay(), c.due) << c.what;
        EXPECT_EQ(ui().ActiveUI(), c.due ? UIType::RateGame : UIType::GameOver) << c.what;
        engine.scene().destroyAll();
        // The time scale is set through a static call, not on the scene, so it is put back by hand
        // before the next case loads.
        Time::setTimeScale(1.0f);
    }
}

TEST_F(UIRateGameTest, FourRunsAreNotEnough)
{
    load();
    // One short of the limit. The next test shows that an untouched record is due after five runs,
    // so here the count alone keeps the prompt away.
    runsThenGameOver(4);
    EXPECT_EQ(GameController::Instance->GamePlayCounter(), 4);
    EXPECT_FALSE(rate().CanDisplay());
    EXPECT_EQ(ui().ActiveUI(), UIType::GameOver);
}

// Two stars still switch the prompt off; the next showing starts with none lit.
TEST_F(UIRateGameTest, SubmitSwitchesItOffAndClosingPutsTheStarsOut)
{
    load();
    fiveRunsThenGameOver();
    ASSERT_EQ(ui().ActiveUI(), UIType::RateGame);
    // Lies between 0.1601 and 0.4, both of which light two stars.
    stars().setValue(0.3f);
    press(UIRateGame::SubmitButton);
    frames(30);
    EXPECT_FALSE(record().UIRateGameEnabled);
    EXPECT_EQ(ui().ActiveUI(), UIType::GameOver);
    EXPECT_EQ(rate().LitStars(), 0);
    EXPECT_EQ(litImages(), 0);
    EXPECT_FLOAT_EQ(stars().value(), 0.0f);
    EXPECT_FALSE(button(UIRateGame::SubmitButton).interactable());
    ASSERT_EQ(Application::openedLinks().size(), 1u);
    // rfind with position 0 can match only at the very start, so this asks whether the link begins
    // with "mailto:".
    EXPECT_EQ(Application::openedLinks()[0].rfind("mailto:", 0), 0u);
}

}  // namespace
