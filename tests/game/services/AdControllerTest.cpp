#include "tests/game/ui/ScreenFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/platform/DateTime.h"
#include "engine/services/StandInCanvas.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace {

using FullScreen = AdNetwork::FullScreen;
using VideoType = AdController::RewardBasedVideoAdType;

constexpr float NormalVolume = 0.4575f;  // the saved 0.75 through the volume curve

// The real game scene on the android profile, its ad network filling every load from the start.
class AdControllerTest : public ScreenTest {
protected:
    void start()
    {
        load();
        fillAds();
        frames(40);  // the first loads answer after 0.5 s
        ASSERT_TRUE(ads().IsRewardBasedVideoAdLoaded());
    }
    AdController& ads() { return *AdController::Instance; }
    // The run fails; a continue offer, if any, is declined.
    void toGameOver()
    {
        failRun();
        if (ui().ActiveUI() == UIType::GameContinue) {
            frames(45);
            press(UIGameContinue::NoButton);
        }
        for (int i = 0; i < 60 && ui().ActiveUI() != UIType::GameOver; ++i)
            frames(1);
        ASSERT_EQ(ui().ActiveUI(), UIType::GameOver);
    }
    void closeAd()
    {
        adNetwork.closeFullScreen();
        frames(2);
    }
    void watchVideo() { frames(15 * 60 + 5); }
    // The next case of a table starts on a fresh install.
    void restart()
    {
        engine.scene().destroyAll();
        returningPlayerSave();
        Application::setOffline(false);
        Time::setTimeScale(1.0f);  // the last case may have ended paused
    }
};

// The interstitial of the first game over after a fresh install (the counter goes 1 to 0 first),
// silent, closed by the back key once it may close; none again within 120 s of play (time paused
// on the game over does not count), then one again.
TEST_F(AdControllerTest, InterstitialsWaitForTheCounterAndTheirInterval)
{
    start();
    EXPECT_EQ(record().AdsDelayCounter, 1);
    play();
    toGameOver();
    EXPECT_EQ(record().AdsDelayCounter, 0);
    EXPECT_EQ(adNetwork.fullScreen(), FullScreen::Interstitial);
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "silent while the ad shows";
    EXPECT_FALSE(ads().InterstitialReady());

    back();
    EXPECT_EQ(adNetwork.fullScreen(), FullScreen::Interstitial) << "no close in its first 2 s";
    frames(125);
    back();
    EXPECT_EQ(adNetwork.fullScreen(), FullScreen::None);
    EXPECT_EQ(stack(), (Stack{"Display", "Game", "GameOver"})) << "the back key closed the ad alone";
    EXPECT_NEAR(AudioListener::volume(), NormalVolume, 0.0001f);

    frames(200, 1.0f);
    EXPECT_FALSE(ads().InterstitialReady()) << "the game over stands paused";
    press(UIGameOver::PlayAgainButton);
    frames(62);
    toGameOver();
    EXPECT_EQ(adNetwork.fullScreen(), FullScreen::None) << "within the interval";
    EXPECT_EQ(adNetwork.interstitialsShown(), 1);

    press(UIGameOver::MainMenuButton);
    frames(250, 0.5f);  // 125 s of menu: the game runs there
    EXPECT_TRUE(ads().InterstitialReady());
    play();
    toGameOver();
    EXPECT_EQ(adNetwork.fullScreen(), FullScreen::Interstitial);
    EXPECT_EQ(adNetwork.interstitialsShown(), 2);
}

// Bought away or in an ad-free hour, neither banner nor interstitial shows and the interval does
// not start; without a network nothing shows either, yet the interval starts.
TEST_F(AdControllerTest, BannerAndInterstitialRefuseWhenAdsAreOff)
{
    struct Case {
        const char* what;
        bool adsEnabled;
        bool adFreeHour;
        bool offline;
        bool intervalStarts;
    };
    for (const Case c : {Case{"remove-ads bought", false, false, false, false},
                         Case{"an ad-free hour", true, true, false, false},
                         Case{"no network", true, false, true, true}}) {
        SCOPED_TRACE(c.what);
        start();
        record().AdsEnabled = c.adsEnabled;
        record().AdsTemporarilyDisabled = c.adFreeHour;
        record().AdsTemporarilyDisabledTimeLeft = DateTime::now().toString(AdController::DateFormat);
        Application::setOffline(c.offline);
        play();
        EXPECT_FALSE(adNetwork.bannerVisible());
        toGameOver();
        frames(2);
        EXPECT_EQ(adNetwork.fullScreen(), FullScreen::None);
        EXPECT_FALSE(adNetwork.bannerVisible());
        EXPECT_EQ(ads().InterstitialReady(), !c.intervalStarts);
        EXPECT_EQ(ads().IsRewardBasedVideoAdLoaded(), true) << "rewarded videos stay";
        restart();
    }
}

// An interstitial asked for with none loaded starts the interval and leaves the game its sound: there
// is no close to bring the sound back.
TEST_F(AdControllerTest, AnInterstitialThatIsNotThereLeavesTheSoundOn)
{
    load();
    frames(40);  // nothing fills
    play();
    toGameOver();
    EXPECT_EQ(record().AdsDelayCounter, 0);
    EXPECT_EQ(adNetwork.fullScreen(), FullScreen::None);
    EXPECT_FALSE(ads().InterstitialReady());
    EXPECT_NEAR(AudioListener::volume(), NormalVolume, 0.0001f);
}

// The banner shows through a run and the game over, and goes with them.
TEST_F(AdControllerTest, TheBannerShowsDuringARunAndGoesWithIt)
{
    start();
    EXPECT_FALSE(adNetwork.bannerVisible()) << "not on the main menu";
    play();
    EXPECT_TRUE(adNetwork.bannerVisible());
    record().AdsDelayCounter = 5;  // no interstitial this time
    toGameOver();
    frames(1);
    EXPECT_TRUE(adNetwork.bannerVisible()) << "back after the interstitial's turn";
    press(UIGameOver::MainMenuButton);
    frames(1);
    EXPECT_FALSE(adNetwork.bannerVisible());

    play();
    ads().HideAllAds();
    frames(1);
    EXPECT_FALSE(adNetwork.bannerVisible());
}

// The two offers between runs: Yes closes the dialog and plays a silent video; watched to the end
// it pays coins or an hour without ads, closed early (or by the back key, which closes nothing
// else) it pays nothing. Without a video the player is told.
TEST_F(AdControllerTest, TheOffersBetweenRunsPayOnlyForAVideoWatchedToTheEnd)
{
    struct Case {
        const char* what;
        VideoType type;
        bool watched;
        bool backKey;
        int coins;
        bool adFreeHour;
    };
    // The player may pick up a coin on the menu meanwhile; the reward is the 20.
    for (const Case c : {Case{"coins watched", VideoType::Currency, true, false, 20, false},
                         Case{"coins closed early", VideoType::Currency, false, false, 0, false},
                         Case{"ad-free hour watched", VideoType::AdsTemporarilyDisabled, true, false, 0, true},
                         Case{"ad-free hour, back key", VideoType::AdsTemporarilyDisabled, false, true, 0, false}}) {
        SCOPED_TRACE(c.what);
        start();
        const std::deque<std::string>& events = AnalyticsController::Instance->Events();
        const size_t eventsBefore = events.size();
        UIConfirm& confirm = *ui().screen<UIConfirm>();
        if (c.type == VideoType::Currency) {
            confirm.RewardBasedVideoAdCurrency();
            EXPECT_EQ(confirm.Content(), "View this ad to receive <#FFD700FF>20 coins</color>?");
        } else {
            press(UIGame::AdsOffVideoButton);
        }
        frames(20);
        const int coinsBefore = record().Coin;
        press(UIConfirm::YesButton);
        frames(1);
        // The coin offer is counted, asked and accepted; the ad-free hour is not.
        using Events = std::vector<std::string>;
        const Events sent(events.begin() + static_cast<std::ptrdiff_t>(eventsBefore), events.end());
        const Events counted = c.type == VideoType::Currency ? Events{"UIConfirmRewardAd", "UIConfirmRewardAdYes"} : Events{};
        EXPECT_EQ(sent, counted);
        EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
        EXPECT_EQ(adNetwork.fullScreen(), FullScreen::RewardedVideo);
        EXPECT_EQ(AudioListener::volume(), 0.0f);
        if (c.watched)
            watchVideo();
        else
            frames(60);
        if (c.backKey)
            back();
        else
            closeAd();
        frames(20);
        EXPECT_EQ(adNetwork.fullScreen(), FullScreen::None);
        EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"})) << "the back key asked no exit";
        EXPECT_EQ(record().Coin - coinsBefore >= 20, c.coins == 20) << record().Coin - coinsBefore;
        EXPECT_EQ(record().AdsTemporarilyDisabled, c.adFreeHour);
        EXPECT_NEAR(AudioListener::volume(), NormalVolume, 0.0001f);
        frames(40);
        EXPECT_TRUE(ads().IsRewardBasedVideoAdLoaded()) << "the next one loaded";
        restart();
    }
}

TEST_F(AdControllerTest, WithoutAVideoTheOfferSaysSo)
{
    load();
    frames(40);  // nothing fills
    ui().screen<UIConfirm>()->RewardBasedVideoAdCurrency();
    frames(20);
    press(UIConfirm::YesButton);
    frames(20);
    EXPECT_EQ(ui().ActiveUI(), UIType::Info);
    EXPECT_EQ(ui().screen<UIInfo>()->Title(), "Reward Video Ad");
    EXPECT_EQ(ui().screen<UIInfo>()->Content(), "Sorry, no reward ads available. Please try again later!");
    EXPECT_EQ(adNetwork.fullScreen(), FullScreen::None);
}

// A second ad-free hour earned while one runs keeps the first one's start.
TEST_F(AdControllerTest, ARunningAdFreeHourIsNotExtended)
{
    load();
    ads().AdsTemporarilyDisabled();
    const std::string started = record().AdsTemporarilyDisabledTimeLeft;
    EXPECT_TRUE(record().AdsTemporarilyDisabled);
    EXPECT_TRUE(DateTime::parseExact(started, AdController::DateFormat).has_value()) << started;
    frames(120);
    ads().AdsTemporarilyDisabled();
    EXPECT_EQ(record().AdsTemporarilyDisabledTimeLeft, started);
}

// A failed run with a video loaded offers the continue; Yes plays the video. Watched to the end
// the countdown is full again and the run goes on; closed early, the game over follows. Without a
// video the offer is skipped.
TEST_F(AdControllerTest, TheContinueIsPaidByAVideo)
{
    struct Case {
        const char* what;
        bool videoLoaded;
        bool watched;
        UIType after;
    };
    // The shared video outlives the scene, as the SDK's does: the case without one comes first.
    for (const Case c : {Case{"no video", false, false, UIType::GameOver}, Case{"watched", true, true, UIType::Game},
                         Case{"closed early", true, false, UIType::GameOver}}) {
        SCOPED_TRACE(c.what);
        load();
        // A published game pays the continue with the video (a debug build grants it).
        GameController::Instance->SetBuild(GameController::BuildType::PublishBuild);
        if (c.videoLoaded)
            fillAds();
        frames(40);
        record().AdsDelayCounter = 5;
        play();
        failRun();
        if (c.videoLoaded) {
            ASSERT_EQ(ui().ActiveUI(), UIType::GameContinue);
            frames(20);
            press(UIGameContinue::YesButton);
            frames(1);
            EXPECT_EQ(adNetwork.fullScreen(), FullScreen::RewardedVideo);
            EXPECT_EQ(ui().ActiveUI(), UIType::GameContinue) << "the offer waits for the video";
            if (c.watched)
                watchVideo();
            else
                frames(60);
            closeAd();
            frames(30);
        }
        EXPECT_EQ(ui().ActiveUI(), c.after);
        if (c.after == UIType::Game) {
            EXPECT_TRUE(ui().screen<UIGameContinue>()->GameContinueUsed());
            EXPECT_GT(world().countdownTimer(), 14.0f) << "a full countdown again";
            EXPECT_EQ(Time::timeScale(), 1.0f);
            EXPECT_NEAR(AudioListener::volume(), NormalVolume, 0.0001f);
        }
        restart();
    }
}

}  // namespace
