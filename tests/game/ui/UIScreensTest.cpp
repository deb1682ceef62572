/*
 * Works the main menu, the game screen, pause, options and credits by their buttons and the back
 * key, and checks what they leave in the world, in the record in memory and in the save file.
 * record() is the live copy and saved() reads the file again, so a difference between them shows a
 * change that has not been written yet. The tests of the ad-free hour also replace the clock,
 * counting on the frames they run to move it forward.
 */
#include "tests/game/ui/ScreenFixture.h"

#include "engine/core/Time.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/services/AdController.h"
#include "game/state/SaveGameController.h"
#include "game/state/SaveGameFile.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIPause.h"

namespace {

class UIScreensTest : public ScreenTest {
protected:
    // Runs after each test, even one that an ASSERT ended early, so a simulated clock cannot carry
    // over into the next test.
    ~UIScreensTest() override { DateTime::useSystemClock(); }

    // A missing file counts as empty text, and text that does not parse gives a default record.
    // The call itself therefore reports no failure: only a value that differs from the default
    // proves that something was written.
    SaveGameData saved() const
    {
        return SaveGameData::FromJsonText(readWrittenFile(data.file("GameData.dat")).value_or(""))
            .value_or(SaveGameData{});
    }
    SceneObject& adsOff() { return object(UIGame::AdsOffVideoButton); }
    // The simulated clock shows `at` now and runs on with the frames.
    static void clockAt(const DateTime& at)
    {
        // The simulated clock adds the time since startup to its base, so that time is taken off
        // first. With 12 seconds gone and `at` 10:00:00, the base is 09:59:48 and the clock reads
        // 10:00:00 now.
        DateTime::useSimulatedClock(at.addSeconds(-Time::realtimeSinceStartup()));
    }
};

TEST_F(UIScreensTest, TheGameScreenStartsARunAndHidesTheOfferDuringIt)
{
    load();
    EXPECT_TRUE(adsOff().activeSelf());
    EXPECT_FALSE(object(UIGame::CoinVideoButton).activeSelf()) << "this scene offers the ad-free hour";
    press(UIMainMenu::PlayButton);
    // The run is counted on the press itself, before the player has grown in and play begins.
    EXPECT_EQ(GameController::Instance->GamePlayCounter(), 1);
    EXPECT_FALSE(adsOff().activeSelf());
    EXPECT_FALSE(world().GamePlaying()) << "the player grows in first";
    frames(62);
    EXPECT_TRUE(world().GamePlaying());
    EXPECT_TRUE(world().countdownRunning());
    failRun();
    press(UIGameOver::MainMenuButton);
    EXPECT_TRUE(adsOff().activeSelf());
}

TEST_F(UIScreensTest, TheMainMenuCountsVisitsAndClearsWhatARunLeft)
{
    load();
    // The record's GamePlayCounter counts visits to the main menu and is 1 before any run. The
    // GameController's counter of the same name counts runs started, so the two must not be
    // swapped.
    EXPECT_EQ(record().GamePlayCounter, 1);
    EXPECT_EQ(saved().GamePlayCounter, 1);
    play();
    // A coin and an enemy are put into the run so that the return to the menu has something to
    // clear.
    world().SpawnCoin(GameCoin::CoinType::Default, {0.0f, -1.0f});
    world().SpawnEnemy(Enemy::EnemyType::Idle, {0.0f, -2.0f});
    failRun();
    press(UIGameOver::MainMenuButton);
    EXPECT_EQ(record().GamePlayCounter, 2);
    EXPECT_TRUE(world().gameCoinObjects().empty());
    EXPECT_TRUE(world().enemyObjects().empty());
    EXPECT_FALSE(world().countdownRunning());
}

TEST_F(UIScreensTest, PauseWorksOnlyOnceTheRunHasStarted)
{
    load();
    press(UIMainMenu::PlayButton);
    frames(10);
    press(UIGame::PauseButton);
    EXPECT_EQ(stack(), (Stack{"Display", "Game"})) << "the start animation turns pausing off";
    EXPECT_FALSE(ui().screen<UIPause>()->PauseEnabled());
    // Together with the 10 frames above this makes the 62 that the start animation is given
    // elsewhere.
    frames(52);
    EXPECT_TRUE(ui().screen<UIPause>()->PauseEnabled());
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "Game", "Pause"}));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Read only once the pause is open. At time scale zero the 60 frames that follow must not move
    // it.
    const float countdown = world().countdownTimer();
    frames(60);
    back();
    EXPECT_EQ(ui().ActiveUI(), UIType::Pause) << "the back key leaves the pause to its buttons";
    EXPECT_FLOAT_EQ(world().countdownTimer(), countdown);
    press(UIPause::ResumeButton);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(stack(), (Stack{"Display", "Game"}));
}

TEST_F(UIScreensTest, OptionsChangeTheRecordAndLeavingWritesIt)
{
    load();
    press(UIMainMenu::OptionsButton);
    // Setting the controls from code runs their change handlers as well, so the record follows at
    // once without a press.
    object(UIOptions::MusicSlider).getComponent<Slider>()->setValue(0.3f);
    object(UIOptions::SoundSlider).getComponent<Slider>()->setValue(0.6f);
    object(UIOptions::VibrateToggle).getComponent<Toggle>()->setIsOn(false);
    object(UIOptions::TutorialToggle).getComponent<Toggle>()->setIsOn(false);
    EXPECT_FLOAT_EQ(record().BackgroundMusicVolume, 0.3f);
    EXPECT_FLOAT_EQ(record().SoundEffectsVolume, 0.6f);
    EXPECT_FALSE(record().VibrateEnabled);
    EXPECT_FALSE(record().TutorialEnabled);
    EXPECT_TRUE(record().BackgroundMusicEnabled) << "the sliders leave the switches alone";
    EXPECT_FLOAT_EQ(saved().BackgroundMusicVolume, SaveGameData{}.BackgroundMusicVolume) << "not written yet";
    press(UIOptions::BackButton);
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    const SaveGameData written = saved();
    EXPECT_FLOAT_EQ(written.BackgroundMusicVolume, 0.3f);
    EXPECT_FLOAT_EQ(written.SoundEffectsVolume, 0.6f);
    EXPECT_FALSE(written.VibrateEnabled);
    EXPECT_FALSE(written.TutorialEnabled);
}

TEST_F(UIScreensTest, TheOptionsShowTheSavedSettingsAtLaunch)
{
    SaveGameData record;
    record.Version = Application::version();
    record.BackgroundMusicVolume = 0.1f;
    record.SoundEffectsVolume = 0.9f;
    record.VibrateEnabled = false;
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before load() reads it.
    std::ofstream(data.file("GameData.dat")) << SaveGameFile::Write(record);
    load();
    // The checks below mean something only if the game accepted the file, so the test stops here
    // if it did not.
    ASSERT_FALSE(SaveGameController::Instance->Hacked());
    EXPECT_FLOAT_EQ(object(UIOptions::MusicSlider).getComponent<Slider>()->value(), 0.1f);
    EXPECT_FLOAT_EQ(object(UIOptions::SoundSlider).getComponent<Slider>()->value(), 0.9f);
    EXPECT_FALSE(object(UIOptions::VibrateToggle).getComponent<Toggle>()->isOn());
    // TutorialEnabled was not set in the record above, so the toggle shows its default, which is
    // on.
    EXPECT_TRUE(object(UIOptions::TutorialToggle).getComponent<Toggle>()->isOn());
}

TEST_F(UIScreensTest, CreditsOpenTheMakersPagesForThePlatform)
{
    struct Case {
        Application::RuntimePlatform platform;
        const char* storePage;
    };
    // The editor expects the same store page as Android; of the three, only the iPhone has its
    // own.
    for (const Case c : {Case{Application::RuntimePlatform::Android, "https://store.example/dev"},
                         Case{Application::RuntimePlatform::Editor, "https://store.example/dev"},
                         Case{Application::RuntimePlatform::IPhonePlayer, "https://apps.example/dev"}}) {
        Application::setPlatform(c.platform);
        load();
        press(UIMainMenu::CreditsButton);
        // The list may already hold links from earlier cases, so this case's links are found from
        // the size before the presses: the store page at `before`, the social page right after it.
        const size_t before = Application::openedLinks().size();
        press(UICredits::MoreGamesButton);
        press(UICredits::SocialPageButton);
        const std::vector<std::string>& links = Application::openedLinks();
        ASSERT_EQ(links.size(), before + 2);
        EXPECT_EQ(links[before], c.storePage);
        EXPECT_EQ(links[before + 1], "https://social.example/venmark");
        engine.scene().destroyAll();
    }
}

// The hour counts in whole minutes, halves going to the even number: 59.5 minutes end it.
TEST_F(UIScreensTest, TheAdFreeHourEndsAfterFiftyNineAndAHalfMinutes)
{
    load();
    record().AdsTemporarilyDisabled = true;
    // Despite its name the field holds the moment the hour began, as text in the controller's
    // format, not the time remaining.
    record().AdsTemporarilyDisabledTimeLeft = DateTime(2025, 1, 1, 10, 0, 0).toString(AdController::DateFormat);
    // At 10:59:29 the hour is 59.48 minutes old, which rounds to 59 and runs on. The 61 frames
    // below carry the clock past 10:59:30, where 59.5 rounds to 60 and ends it.
    clockAt(DateTime(2025, 1, 1, 10, 59, 29));
    frames(1);
    EXPECT_TRUE(record().AdsTemporarilyDisabled);
    EXPECT_FALSE(adsOff().activeSelf()) << "no offer while the hour runs";
    frames(60);
    EXPECT_FALSE(record().AdsTemporarilyDisabled);
    EXPECT_FALSE(saved().AdsTemporarilyDisabled);
    // The button gets one more frame to follow the flag.
    frames(1);
    EXPECT_TRUE(adsOff().activeSelf()) << "the offer is back on the main menu";
}

TEST_F(UIScreensTest, AnAdFreeHourThatCannotBeReadEndsAndOneInTheFutureRuns)
{
    struct Case {
        const char* start;
        bool runsOn;
    };
    // The second start lies an hour after the clock's 10:00, so the time gone by is minus 60
    // minutes. That is below the limit, and the hour goes on.
    for (const Case c : {Case{"not a time", false}, Case{"01/01/2025 11:00:00 AM", true}}) {
        load();
        clockAt(DateTime(2025, 1, 1, 10, 0, 0));
        record().AdsTemporarilyDisabled = true;
        record().AdsTemporarilyDisabledTimeLeft = c.start;
        frames(2);
        EXPECT_EQ(record().AdsTemporarilyDisabled, c.runsOn) << c.start;
        engine.scene().destroyAll();
    }
}

}  // namespace
