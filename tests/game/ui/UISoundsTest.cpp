/*
 * Checks which actions on the screens make a click, and how the volume settings turn into the
 * volumes in force. The music volume is read from the audio controller and the other one from the
 * global AudioListener; both are worked out from the settings through a curve, so they differ from
 * the slider positions in between.
 */
#include "tests/game/ui/ScreenFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioController.h"

#include <functional>

namespace {

using Effect = AudioController::SoundEffectType;
using Track = AudioController::BackgroundMusicType;

// The real game scene, without a sound device: what the screens ask of the audio controller.
class UISoundsTest : public ScreenTest {
protected:
    // Loads for every test here, so the tests begin on the main menu and do not call load()
    // themselves.
    void SetUp() override
    {
        load();
        frames(1);  // past the scene's first frame, whose effects are dropped
    }
    AudioController& audio() { return *AudioController::Instance; }
    int clicks() { return audio().soundEffectsPlayed(Effect::ButtonClick); }
};

TEST_F(UISoundsTest, TheStartPlaysTheFirstTrackAtTheSavedVolumesWithoutAClick)
{
    EXPECT_EQ(clicks(), 0) << "the main menu's request came in the scene's first frame";
    EXPECT_EQ(audio().playingBackgroundMusicIndex(), static_cast<int>(Track::BackgroundMusic1));
    EXPECT_TRUE(audio().IsBackgroundMusicPlaying());
    EXPECT_NEAR(audio().backgroundMusicVolume(), 0.4575f, 0.0001f);
    EXPECT_NEAR(AudioListener::volume(), 0.4575f, 0.0001f);
}

TEST_F(UISoundsTest, ButtonsAndTheBackKeyClickAndTheRequestsFromCodeDoNot)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        int clicks;
    };
    // The order matters: each step starts on the screen the one before it left. Options must be
    // closed before Credits can be pressed, and No must answer the exit question before Play.
    const Step steps[] = {
        {"Options", [this] { press(UIMainMenu::OptionsButton); }, 1},
        {"the vibration switch", [this] { object(UIOptions::VibrateToggle).getComponent<Toggle>()->setIsOn(false); }, 1},
        {"the tutorial switch", [this] { object(UIOptions::TutorialToggle).getComponent<Toggle>()->setIsOn(true); }, 1},
        {"a slider", [this] { object(UIOptions::MusicSlider).getComponent<Slider>()->setValue(0.5f); }, 0},
        {"Options' back", [this] { press(UIOptions::BackButton); }, 1},
        {"Credits", [this] { press(UIMainMenu::CreditsButton); }, 1},
        {"more games", [this] { press(UICredits::MoreGamesButton); }, 1},
        {"the social page", [this] { press(UICredits::SocialPageButton); }, 1},
        {"the back key on the credits", [this] { back(); }, 1},
        // The back request clicks, the exit question clicks, and asking for the dialog does not.
        {"the back key on the main menu", [this] { back(); }, 2},
        {"No", [this] { press(UIConfirm::NoButton); }, 1},
        {"the store link", [] { GameController::Instance->RateGame(); }, 1},
        {"Play", [this] { press(UIMainMenu::PlayButton); }, 1},
    };
    for (const Step& step : steps) {
        // The controller keeps a running total, so each step is judged by the difference it makes.
        const int before = clicks();
        step.act();
        frames(6);  // the click is short: each step finds the sources free
        EXPECT_EQ(clicks() - before, step.clicks) << step.what;
    }
}

TEST_F(UISoundsTest, TheSlidersSetTheLiveVolumesThroughTheCurve)
{
    press(UIMainMenu::OptionsButton);
    object(UIOptions::MusicSlider).getComponent<Slider>()->setValue(0.5f);
    object(UIOptions::SoundSlider).getComponent<Slider>()->setValue(0.0f);
    // Half way on the slider comes out at about 0.15, not 0.5, while zero stays exactly zero.
    EXPECT_NEAR(audio().backgroundMusicVolume(), 0.15196f, 0.00005f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // The record keeps the slider's position and not the volume after the curve. Storing the
    // result would send it through the curve a second time at the next load.
    EXPECT_EQ(record().BackgroundMusicVolume, 0.5f);
    EXPECT_EQ(record().SoundEffectsVolume, 0.0f);
    // Reloading the options from the record applies the volumes again.
    audio().StopAudio();
    // Nothing moves a slider here, so the volume checked next has to come from the record's 0.5.
    ui().screen<UIOptions>()->UpdateGameUI();
    EXPECT_NEAR(audio().backgroundMusicVolume(), 0.15196f, 0.00005f);
}

TEST_F(UISoundsTest, TheGameOverPutsTheVolumesBackFromTheSettings)
{
    play();
    audio().StopAudio();  // as an ad would
    failRun();
    ASSERT_EQ(ui().ActiveUI(), UIType::GameOver);
    // The same two figures as right after the start, since no setting was changed in between.
    EXPECT_NEAR(audio().backgroundMusicVolume(), 0.4575f, 0.0001f);
    EXPECT_NEAR(AudioListener::volume(), 0.4575f, 0.0001f);
}

}  // namespace
