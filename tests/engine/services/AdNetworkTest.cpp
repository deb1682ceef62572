/*
 * Runs the ad network through whole engine frames and checks what its ads report, draw and count.
 * The fixture adds an event system and the network to the engine, and record() turns an ad's
 * events into words in one shared list that the tests compare with the order they expect. Tests
 * let time pass by running frames, counted as 60 to the second: an ad is loaded, loadTime() runs
 * the delay out, and then show() has something to put up. Buttons are looked up in the scene by
 * name and clicked directly, while the back key goes through Input.
 */
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/BannerView.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardBasedVideoAd.h"
#include "engine/services/StandInCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/render/RenderFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A 360 x 640 screen with an event system and the ad network, loading in 0.5 s and filling every
// load unless a test says otherwise; each ad's events are written down as they arrive.
class AdNetworkTest : public RenderTest {
protected:
    // Application and Input keep static state, so both are reset here and again in the destructor,
    // or one test's platform, links or held keys would reach the next.
    AdNetworkTest() : RenderTest(360, 640)
    {
        Application::reset();
        Input::reset();
        engine.addModule(events);
        engine.addModule(network);
        AdNetwork::Behaviour behaviour;
        // loadTime() is counted from this value: 0.5 s at 60 frames a second is 30 frames, and it
        // runs 31. Change the two together.
        behaviour.loadSeconds = 0.5f;
        behaviour.videoSeconds = 15.0f;
        behaviour.creatives = {{"Tower Tumble", "Stack to the clouds!", Color::fromBytes(0x1D, 0x35, 0x57),
                                "https://store.example/tower"}};
        network.setBehaviour(behaviour);
    }
    // The scene goes first, while the network is still a module and can close an ad that is up.
    // The modules then leave in the reverse of the order they joined; they are members of this
    // class and die before the base does, so they cannot stay registered.
    ~AdNetworkTest() override
    {
        engine.scene().destroyAll();
        engine.removeModule(network);
        engine.removeModule(events);
        Input::reset();
        Application::reset();
    }

    // The listeners hold the fixture and not the ad, so an ad may be replaced while the list goes
    // on growing. Words from several ads land in the same list with nothing to tell them apart.
    void record(AdUnit& ad)
    {
        ad.onAdLoaded().addListener([this] { heard.push_back("loaded"); });
        ad.onAdFailedToLoad().addListener([this](const std::string& why) { heard.push_back("failed: " + why); });
        ad.onAdOpening().addListener([this] { heard.push_back("opening"); });
        ad.onAdLeftApplication().addListener([this] { heard.push_back("left"); });
        ad.onAdClosed().addListener([this] { heard.push_back("closed"); });
    }
    // The cast cuts off, so 0.5 is added to round to the nearest frame: 15.1 s gives 906 frames
    // even if the product comes out a hair below.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The load's delay and a frame more, for the sum of the frames' times.
    void loadTime() { frames(31); }
    // Press and release each get a frame of their own. The last beginFrame() moves input past the
    // release, so the frames a test runs next do not start with it.
    void back()
    {
        Input::beginFrame();
        Input::pressKey(Input::KeyCode::Escape);
        frames(1);
        Input::beginFrame();
        Input::releaseKey(Input::KeyCode::Escape);
        frames(1);
        Input::beginFrame();
    }
    Button& button(const char* name)
    {
        SceneObject* object = engine.scene().find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->getComponent<Button>();
    }
    // The list is cleared after the load, so tests that use this helper start their expected
    // events at "opening". Words of ads recorded earlier are cleared as well.
    std::shared_ptr<InterstitialAd> loadedInterstitial()
    {
        auto ad = InterstitialAd::create("interstitial-unit");
        record(*ad);
        ad->loadAd({});
        loadTime();
        heard.clear();
        return ad;
    }

    EventSystem events;
    AdNetwork network;
    std::vector<std::string> heard;
};

// Writes the order of a frame's hooks beside the ads' events.
class HookOrder : public Component {
public:
    explicit HookOrder(std::vector<std::string>& heard) : _heard(heard) {}
    void tick() override { _heard.push_back("tick"); }
    void lateTick() override { _heard.push_back("lateTick"); }

private:
    // The fixture's own list, so that hooks and ad events fall into one order. The component must
    // not outlive the fixture.
    std::vector<std::string>& _heard;
};

TEST_F(AdNetworkTest, ALoadAnswersAfterTheDelayAtTheEndOfTheFrame)
{
    struct Case {
        float fill;
        bool offline;
        const char* heard;
    };
    // The third case would fill every load and still fails, which shows that being offline decides
    // before the fill does.
    for (const Case c : {Case{1.0f, false, "loaded"}, Case{0.0f, false, "failed: No fill"},
                         Case{1.0f, true, "failed: Network error"}}) {
        // A copy of the current behaviour, so that only the fill changes and the delay stays at
        // 0.5 s.
        AdNetwork::Behaviour behaviour = network.behaviour();
        behaviour.fill = c.fill;
        network.setBehaviour(behaviour);
        Application::setOffline(c.offline);
        auto ad = InterstitialAd::create("interstitial-unit");
        record(*ad);
        ad->loadAd({});
        EXPECT_EQ(ad->state(), AdUnit::State::Loading);
        // 29 frames are about 0.483 s, just short of the delay.
        frames(29);
        EXPECT_TRUE(heard.empty()) << "nothing before the delay";
        // Added only now, because its words would break the check above that nothing was heard
        // during the wait.
        SceneObject& hooks = engine.scene().createObject("Hooks");
        hooks.addComponent<HookOrder>(heard);
        heard.clear();
        // Looks at the last word only. An answer given before the frame's lateTick would be
        // covered by a hook's word, the loop would run out and the assertion after it would fail.
        const auto answered = [this] { return !heard.empty() && heard.back() != "tick" && heard.back() != "lateTick"; };
        // The answer is due at the 30th frame or so; three tries leave room for rounding in the
        // summed frame times.
        for (int i = 0; i < 3 && !answered(); ++i)
            frames(1);
        ASSERT_TRUE(answered());
        EXPECT_EQ(heard.back(), c.heard);
        EXPECT_EQ(heard[heard.size() - 2], "lateTick") << "after every hook of the frame";
        EXPECT_EQ(ad->isLoaded(), c.fill > 0.0f && !c.offline);
        // The hooks have to go before the next round, which again expects an empty list after 29
        // frames.
        hooks.destroy();
        heard.clear();
    }
}

TEST_F(AdNetworkTest, AHalfFillFillsSomeLoadsAndNotOthers)
{
    AdNetwork::Behaviour behaviour = network.behaviour();
    behaviour.fill = 0.5f;
    network.setBehaviour(behaviour);
    int filled = 0;
    for (int i = 0; i < 40; ++i) {
        auto ad = InterstitialAd::create("interstitial-unit");
        ad->loadAd({});
        loadTime();
        filled += ad->isLoaded() ? 1 : 0;
    }
    // With independent draws, 40 loads at one half fill 20 on average with a spread of about 3.2.
    // The bounds allow 6 to 34, more than four spreads either way, so chance hardly ever fails
    // this, while filling all or none does.
    EXPECT_GT(filled, 5);
    EXPECT_LT(filled, 35);
}

// No frame is run, so the network must hold the request by the time loadAd() returns. extra()
// gives a null pointer for a name that was not added, hence the check before the dereference.
TEST_F(AdNetworkTest, TheLastRequestKeepsItsTags)
{
    AdRequest request;
    request.tagForChildDirectedTreatment = true;
    request.addExtra("max_ad_content_rating", "PG");
    auto ad = InterstitialAd::create("interstitial-unit");
    ad->loadAd(request);
    ASSERT_TRUE(network.lastRequest().has_value());
    EXPECT_TRUE(network.lastRequest()->tagForChildDirectedTreatment);
    ASSERT_NE(network.lastRequest()->extra("max_ad_content_rating"), nullptr);
    EXPECT_EQ(*network.lastRequest()->extra("max_ad_content_rating"), "PG");
    EXPECT_EQ(network.lastRequest()->extra("tag_for_under_age_of_consent"), nullptr);
}

TEST_F(AdNetworkTest, AnInterstitialMayCloseOnlyAfterItsDelay)
{
    auto ad = loadedInterstitial();
    ad->show();
    EXPECT_EQ(network.fullScreen(), AdNetwork::FullScreen::Interstitial);
    EXPECT_TRUE(StandInCanvas::coveringGame());
    EXPECT_FALSE(ad->isLoaded()) << "shown once per load";
    frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"opening"});
    EXPECT_FALSE(engine.scene().find(AdOverlay::CloseButtonName)) << "no close button yet";
    // Both ways of closing are tried inside the delay, and the ad has to stay up through each.
    back();
    network.closeFullScreen();
    frames(1);
    EXPECT_EQ(network.fullScreen(), AdNetwork::FullScreen::Interstitial) << "neither the back key nor a close yet";
    // Four frames have already run since show(), so a full delay from here ends safely past the
    // moment the button appears.
    seconds(InterstitialAd::CloseDelay);
    button(AdOverlay::CloseButtonName).click();
    frames(1);
    EXPECT_EQ(network.fullScreen(), AdNetwork::FullScreen::None);
    EXPECT_FALSE(StandInCanvas::coveringGame());
    EXPECT_EQ(heard, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_EQ(network.interstitialsShown(), 1);
}

TEST_F(AdNetworkTest, AVideoRewardsOnlyWhenWatchedToTheEnd)
{
    struct Case {
        float watched;
        bool backKey;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {5.0f, false, {"opening", "closed"}},
        {5.0f, true, {"opening", "closed"}},
        {15.1f, false, {"opening", "rewarded", "closed"}},
        {16.0f, true, {"opening", "rewarded", "closed"}},
    };
    // The same ad serves all four rounds, so its listeners are added once, before the loop; adding
    // them in each round would repeat the words.
    const std::shared_ptr<RewardBasedVideoAd>& video = network.rewardBasedVideo();
    record(*video);
    video->onAdRewarded().addListener([this](const RewardBasedVideoAd::Reward&) { heard.push_back("rewarded"); });
    for (const Case& c : cases) {
        video->loadAd({}, "video-unit");
        loadTime();
        ASSERT_TRUE(video->isLoaded());
        heard.clear();
        video->show();
        EXPECT_EQ(network.fullScreen(), AdNetwork::FullScreen::RewardedVideo);
        // The video lasts 15 s, or 900 frames: 5 s is 300 frames and earns nothing, 15.1 s is 906
        // and earns the reward. Even then only "opening" is heard until the ad is closed.
        seconds(c.watched);
        EXPECT_EQ(heard, std::vector<std::string>{"opening"}) << "the reward waits for the close";
        if (c.backKey) {
            back();
        } else {
            button(AdOverlay::CloseButtonName).click();
            frames(1);
        }
        EXPECT_EQ(network.fullScreen(), AdNetwork::FullScreen::None);
        EXPECT_EQ(heard, c.heard) << c.watched << " s watched";
    }
    EXPECT_EQ(network.videosShown(), 4);
}

TEST_F(AdNetworkTest, AShowWithNothingLoadedOrAnotherAdUpDoesNothing)
{
    auto empty = InterstitialAd::create("interstitial-unit");
    empty->show();
    EXPECT_EQ(network.fullScreen(), AdNetwork::FullScreen::None);
    auto first = loadedInterstitial();
    // Two interstitials can be loaded side by side. The refused show() must leave the second one
    // loaded, since a show that succeeds uses the load up.
    auto second = loadedInterstitial();
    first->show();
    second->show();
    EXPECT_EQ(network.interstitialsShown(), 1);
    EXPECT_TRUE(second->isLoaded()) << "kept for later";
}

TEST_F(AdNetworkTest, TheInstallButtonOpensTheGameAndTheAppIsLeft)
{
    // Links are turned off for the test, yet openedLinks() still lists the address, and that is
    // what is compared below.
    Application::setLinksEnabled(false);
    auto ad = loadedInterstitial();
    ad->show();
    frames(1);
    button(AdOverlay::InstallButtonName).click();
    // Leaving for the store does not close the ad: it still takes the delay and the back key, so
    // "closed" comes last.
    seconds(InterstitialAd::CloseDelay);
    back();
    EXPECT_EQ(Application::openedLinks(), std::vector<std::string>{"https://store.example/tower"});
    EXPECT_EQ(heard, (std::vector<std::string>{"opening", "left", "closed"}));
}

TEST_F(AdNetworkTest, ABannerShowsOnceLoadedAndWhileShown)
{
    Application::setLinksEnabled(false);
    auto banner = BannerView::create("banner-unit", BannerView::StandardSize, BannerView::Position::Bottom);
    record(*banner);
    banner->loadAd({});
    frames(1);
    EXPECT_FALSE(network.bannerVisible()) << "not before it loads";
    loadTime();
    EXPECT_TRUE(network.bannerVisible()) << "a banner shows as soon as it loads";
    banner->hide();
    frames(1);
    EXPECT_FALSE(network.bannerVisible());
    EXPECT_FALSE(engine.scene().find(AdOverlay::BannerName));
    // No new load is asked for; a hidden banner keeps its ad and comes back with show() alone.
    banner->show();
    frames(1);
    ASSERT_TRUE(network.bannerVisible());
    heard.clear();
    button(AdOverlay::BannerName).click();
    frames(1);
    // A click on a banner reports all three events within one frame, with no full screen to close
    // in between.
    EXPECT_EQ(heard, (std::vector<std::string>{"opening", "left", "closed"}));
    EXPECT_EQ(Application::openedLinks().size(), 1u);
}

TEST_F(AdNetworkTest, AnOwnerMayReplaceAnAdFromItsOwnEvent)
{
    std::shared_ptr<InterstitialAd> ad = loadedInterstitial();
    // The assignment drops this test's hold on the ad whose event is being delivered, and the
    // lines after it still use the listener's captures. The listener therefore has to stay alive
    // until it returns. The new ad gets only the record() listeners, so its own close would not
    // start another load.
    ad->onAdClosed().addListener([this, &ad] {
        ad = InterstitialAd::create("interstitial-unit");
        record(*ad);
        ad->loadAd({});
    });
    ad->show();
    seconds(InterstitialAd::CloseDelay);
    back();
    loadTime();
    EXPECT_TRUE(ad->isLoaded()) << "the new one loaded";
    EXPECT_EQ(heard.back(), "loaded");
}

TEST_F(AdNetworkTest, ASceneTornDownTakesTheAdAlongAndTheNextAdIsDrawnAgain)
{
    auto ad = loadedInterstitial();
    ad->show();
    frames(1);
    engine.scene().destroyAll();
    // The network notices the loss of its canvas in this frame and reports the close as if the ad
    // had been dismissed.
    frames(1);
    EXPECT_EQ(network.fullScreen(), AdNetwork::FullScreen::None) << "closed with its scene";
    EXPECT_FALSE(StandInCanvas::coveringGame());
    EXPECT_EQ(heard.back(), "closed");
    ad->loadAd({});
    loadTime();
    ad->show();
    // Looked up with no frame in between, so the canvas must exist by the time show() returns.
    EXPECT_NE(engine.scene().find(AdOverlay::CanvasName), nullptr);
}

}  // namespace
