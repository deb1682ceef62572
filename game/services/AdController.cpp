/*
 * Runs the game's ads: banners, full-screen interstitials and rewarded videos, with a house banner
 * in a web view that takes the network banner's place once the feed allows it. onCreate prepares
 * the house banner and asks the feed, while SetupAdNetwork makes the first ad requests and has to
 * be called separately. Display calls check the settings, the saved record or the loaded state,
 * and the connection before they show something; the ads' events then restore sound, pay rewards,
 * move the screens on and request the next ad. The flag _customAdInitialized decides which banner
 * is used, and _rewardBasedVideoAdType carries the purpose of a video from its display call to its
 * event handlers. The age range is read anew for each request, so an ad that is already loaded
 * keeps the tags it was requested with.
 */
#include "game/services/AdController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardBasedVideoAd.h"
#include "engine/services/WebView.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioController.h"
#include "game/debug/Debug.h"
#include "game/services/AdScreens.h"
#include "game/services/UIPrivacyController.h"
#include "game/state/DeploymentSettings.h"
#include "game/state/GameController.h"
#include "game/util/StringExtension.h"
#include "game/world/SavedRecord.h"

#include <nlohmann/json.hpp>

namespace {

using AgeRangeType = UIPrivacyController::AgeRangeType;

// Silences the game before a full-screen ad; the closed and failed handlers undo it through
// SetAudioToNormalValue. Without an AudioController both do nothing, so ads also work in a scene
// that has no sound.
void StopAudio()
{
    if (AudioController* audio = AudioController::Instance)
        audio->StopAudio();
}

void SetAudioToNormalValue()
{
    if (AudioController* audio = AudioController::Instance)
        audio->SetAudioToNormalValue();
}

}  // namespace

// Only copies the scene's values. The ids, the feed and the banner's rect come later, in onCreate.
AdController::AdController(const SceneSettings& settings)
    : _adPosition(settings.adPosition),
      _customBannerAdvertisementObject(settings.customBannerAdvertisementObject),
      _customBannerAdvertisementWebView(settings.customBannerAdvertisementWebView),
      _bannerAdEnabled(settings.bannerAdEnabled),
      _interstitialAdEnabled(settings.interstitialAdEnabled),
      _secondsUntilNextInterstitial(settings.secondsUntilNextInterstitial),
      _rewardBasedVideoAdEnabled(settings.rewardBasedVideoAdEnabled),
      _rewardBasedVideoRewardAmount(settings.rewardBasedVideoRewardAmount),
      _screens(settings.screens)
{
}

AdController::~AdController() = default;

// Any state other than NotReachable counts as online. It says nothing about whether an ad will
// really arrive, so callers still test isLoaded() where that matters.
bool AdController::Reachable()
{
    return Application::internetReachability() != Application::NetworkReachability::NotReachable;
}

AdRequest AdController::BuildRequest()
{
    AdRequest request;
    // Under thirteen the request is tagged as child-directed and capped at PG; from thirteen to
    // seventeen it carries the under-age-of-consent extra and a cap of T. None is treated like
    // EighteenAndOlder: the request goes out without tags.
    switch (UIPrivacyController::CurrentAgeRange()) {
    case AgeRangeType::YoungerThanThirteen:
        request.tagForChildDirectedTreatment = true;
        request.addExtra("max_ad_content_rating", "PG");
        break;
    case AgeRangeType::ThirteenToSeventeen:
        request.addExtra("tag_for_under_age_of_consent", "true");
        request.addExtra("max_ad_content_rating", "T");
        break;
    case AgeRangeType::None:
    case AgeRangeType::EighteenAndOlder: break;
    }
    return request;
}

// --- set-up ------------------------------------------------------------------------------------

void AdController::onCreate()
{
    // An object that fails to claim the instance stops here, so it neither sends a feed request
    // nor publishes state entries.
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    // The order matters: Setup() passes the app id to the network and calls ProbeSent() on the
    // feed, so both the ids and _houseAdFeed must exist before it runs.
    applyDeploymentSettings(DeploymentSettings::current());
    _houseAdFeed = std::make_unique<HouseAdFeed>(HouseAdFeed::FromDeployment(DeploymentSettings::current()));
    Setup();
    publishState();
}

void AdController::applyDeploymentSettings(const DeploymentSettings& settings)
{
    _androidGlintcrestId = settings.androidGlintcrestId();
    _iOSGlintcrestId = settings.iosGlintcrestId();
    _androidAdAppId = settings.androidAdAppId();
    _iOSAdAppId = settings.iosAdAppId();
    _androidBannerId = settings.androidBannerId();
    _iOSBannerId = settings.iosBannerId();
    _androidInterstitialId = settings.androidInterstitialId();
    _iOSInterstitialId = settings.iosInterstitialId();
    _androidRewardBasedVideoId = settings.androidRewardBasedVideoId();
    _iOSRewardBasedVideoId = settings.iosRewardBasedVideoId();
    onSettingsChanged();
}

void AdController::onSettingsChanged()
{
    // The list holds pointers, so the cleaned text is written back into the members themselves. It
    // has to run again whenever an id is assigned, which is why applyDeploymentSettings ends with
    // this call.
    for (std::string* id : {&_androidAdAppId, &_iOSAdAppId, &_androidBannerId, &_iOSBannerId, &_androidInterstitialId,
                            &_iOSInterstitialId, &_androidRewardBasedVideoId, &_iOSRewardBasedVideoId})
        *id = StringExtension::RemoveWhiteSpaces(*id);
}

void AdController::Setup()
{
    // Comes first because it finds the rect that SetCustomAdPosition needs at the end, and leaves
    // the web view configured before RequestFeed loads a page into it.
    SetupCustomBanner();
    AdNetwork* network = AdNetwork::current();
    if (network && Application::isMobilePlatform())
        network->initialize(_androidAdAppId);
    UpdateAdCanvasScalar();
    _feedURL = GetFeedURL();
    if (!_feedURL.empty()) {
        // Reported before the routine starts, so that the feed sees the probe sent before
        // RequestFeed reports it ended. With an empty address neither happens and the network
        // banner stays in use.
        _houseAdFeed->ProbeSent();
        _requestFeedRoutine = startRoutine(RequestFeed(HttpRequest::get(_feedURL)));
    }
    SetCustomAdPosition();
}

void AdController::SetupCustomBanner()
{
    if (!_customBannerAdvertisementObject)
        return;
    // The object is active only while its view is framed and configured. It ends inactive with the
    // view disabled, and ShowHouseBanner switches both on together.
    _customBannerAdvertisementObject->setActive(true);
    _customBannerAdvertisementRect = _customBannerAdvertisementObject->getComponent<RectTransform>();
    if (WebView* view = _customBannerAdvertisementWebView) {
        if (_customBannerAdvertisementRect)
            view->setFrame(*_customBannerAdvertisementRect);
        WebView::Settings settings;
        settings.horizontalScrollBar = false;
        settings.verticalScrollBar = false;
        settings.httpAuthPopup = false;
        settings.linkCallout = false;
        settings.bounces = false;
        settings.userResizing = false;
        settings.dragInteraction = false;
        settings.backButton = false;
        // Links open outside the game, since the view has no back button with which a player could
        // return from a followed page.
        settings.openLinksExternally = true;
        view->setSettings(settings);
        view->setEnabled(false);
    }
    _customBannerAdvertisementObject->setActive(false);
}

void AdController::UpdateAdCanvasScalar()
{
    _advertismentCanvasScaler = getComponentInChildren<CanvasScaler>(true);
    if (!_advertismentCanvasScaler)
        return;
    // A display that does not tell its density (a headless run) is taken for a phone of 360 points across.
    const float dpi = Application::dpi();
    // Gives the pixels per density-independent point, with 160 dpi as factor 1. A 480 dpi screen
    // gets 480 / 160 = 3; with no density reported, a screen 1080 pixels wide gets 1080 / 360 = 3
    // as well.
    const float factor = dpi > 0.0f ? dpi / 160.0f : static_cast<float>(Application::screenWidth()) / 360.0f;
    _advertismentCanvasScaler->setScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    _advertismentCanvasScaler->setConstantScaleFactor(factor);
}

void AdController::SetCustomAdPosition()
{
    if (!_customBannerAdvertisementRect)
        return;
    Vector2 anchorPivot = BannerAnchorPivotCenter;
    switch (_adPosition) {
    case AdPosition::Top: anchorPivot = BannerAnchorPivotTop; break;
    case AdPosition::Bottom: anchorPivot = BannerAnchorPivotBottom; break;
    case AdPosition::TopLeft: anchorPivot = BannerAnchorPivotTopLeft; break;
    case AdPosition::TopRight: anchorPivot = BannerAnchorPivotTopRight; break;
    case AdPosition::BottomLeft: anchorPivot = BannerAnchorPivotBottomLeft; break;
    case AdPosition::BottomRight: anchorPivot = BannerAnchorPivotBottomRight; break;
    case AdPosition::Center: break;
    }
    // Equal minimum and maximum anchors tie the banner to one point, so it keeps its own size
    // instead of stretching with the canvas. Using the same value as pivot puts the banner's
    // matching edge or corner on that point, which keeps it inside the canvas at the borders.
    _customBannerAdvertisementRect->setAnchors(anchorPivot, anchorPivot);
    _customBannerAdvertisementRect->setPivot(anchorPivot);
}

Routine AdController::RequestFeed(std::shared_ptr<HttpRequest> www)
{
    co_await www->send();
    _houseAdFeed->ProbeEnded(*www);
    // Read after the wait, because the age range may have changed while the request was under way.
    // Both ranges under eighteen keep the house banner off whatever the feed answers, and
    // DisplayBanner then falls back to the network banner.
    const AgeRangeType range = UIPrivacyController::CurrentAgeRange();
    if (range == AgeRangeType::YoungerThanThirteen || range == AgeRangeType::ThirteenToSeventeen ||
        !HouseAdFeed::Enables(*www)) {
        _customAdInitialized = false;
        co_return;
    }
    if (WebView* view = _customBannerAdvertisementWebView) {
        view->load(_feedURL);
        // The page loads while hidden, and stays so until DisplayBanner calls
        // ShowHouseBanner(true).
        view->hide(false, WebView::Edge::None, 0.4f);
    }
    _customAdInitialized = true;
    CustomBannerPrivacyCheck();
}

void AdController::onDestroy()
{
    // The shared video outlives this controller: it must not call it any more.
    if (_rewardBasedVideoAd) {
        _rewardBasedVideoAd->onAdRewarded().removeAllListeners();
        _rewardBasedVideoAd->onAdClosed().removeAllListeners();
        _rewardBasedVideoAd->onAdFailedToLoad().removeAllListeners();
        _rewardBasedVideoAd->onAdLeftApplication().removeAllListeners();
    }
    // The published functions capture this controller, so they have to leave the registry before
    // it is gone. The owner passed to publish() is the key that finds them.
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

// Makes the first request for each enabled kind of ad. Until it has run there is no banner view or
// interstitial to show, and CheckInternetConnectionAndRequest has nothing to renew.
void AdController::SetupAdNetwork()
{
    if (_bannerAdEnabled) {
        RequestBanner();
        HideBanner();
    }
    if (_interstitialAdEnabled) {
        RequestInterstitial();
        HideInterstitial();
    }
    if (_rewardBasedVideoAdEnabled)
        RequestRewardBasedVideo();
}

// Turns the house banner off for the ranges under eighteen and never turns it on; only a
// successful feed answer in RequestFeed does that.
void AdController::CustomBannerPrivacyCheck()
{
    const AgeRangeType range = UIPrivacyController::CurrentAgeRange();
    if (range == AgeRangeType::YoungerThanThirteen || range == AgeRangeType::ThirteenToSeventeen)
        _customAdInitialized = false;
}

// --- requests: the Android ad units on every platform ------------------------------------------

void AdController::RequestBanner()
{
    _bannerView = BannerView::create(_androidBannerId, BannerView::StandardSize, _adPosition);
    // Loaded, opened and closed change nothing in the game.
    _bannerView->loadAd(BuildRequest());
    // Keeps a freshly requested banner out of sight until DisplayBanner has checked the saved
    // record and the connection.
    _bannerView->hide();
}

void AdController::RequestInterstitial()
{
    // Each request creates a new ad object, so the closed listener has to be added every time. The
    // rewarded video below is one shared object and works the other way round.
    _interstitialAd = InterstitialAd::create(_androidInterstitialId);
    _interstitialAd->onAdClosed().addListener([this] { HandleInterstitialClosed(); });
    _interstitialAd->loadAd(BuildRequest());
}

void AdController::RequestRewardBasedVideo()
{
    AdNetwork* network = AdNetwork::current();
    if (!network)
        return;
    // Listeners are added only when the shared video is first fetched. Added on every reload they
    // would pile up: after the second load, one finished video would pay its reward twice.
    if (!_rewardBasedVideoAd) {
        _rewardBasedVideoAd = network->rewardBasedVideo();
        _rewardBasedVideoAd->onAdRewarded().addListener(
            [this](const RewardBasedVideoAd::Reward&) { HandleRewardBasedVideoRewarded(); });
        _rewardBasedVideoAd->onAdClosed().addListener([this] { HandleRewardBasedVideoClosed(); });
        _rewardBasedVideoAd->onAdFailedToLoad().addListener(
            [this](const std::string&) { HandleRewardBasedVideoFailedToLoad(); });
    }
    _rewardBasedVideoAd->loadAd(BuildRequest(), _androidRewardBasedVideoId);
}

bool AdController::IsRewardBasedVideoAdLoaded() const
{
    return _rewardBasedVideoAd && _rewardBasedVideoAd->isLoaded();
}

// --- banners -----------------------------------------------------------------------------------

void AdController::ShowHouseBanner(bool shown)
{
    if (_customBannerAdvertisementObject)
        _customBannerAdvertisementObject->setActive(shown);
    if (WebView* view = _customBannerAdvertisementWebView) {
        view->setEnabled(shown);
        if (shown)
            view->show(false, WebView::Edge::None, 0.4f);
        else
            view->hide(false, WebView::Edge::None, 0.4f);
    }
    // Records what the object and the view were just set to; the "ads.banner" state entry reads it
    // to report "house".
    _customAdDisplaying = shown;
}

void AdController::DisplayBanner()
{
    if (!_bannerAdEnabled) {
        Debug::LogError(BannerDisabledMessage);
        return;
    }
    const SaveGameData& record = SavedRecord::data();
    if (!record.AdsEnabled || record.AdsTemporarilyDisabled || !Reachable())
        return;
    // The house banner wins over the network banner whenever the feed has enabled it, so one call
    // shows one of the two.
    if (_customAdInitialized)
        ShowHouseBanner(true);
    else if (_bannerView)
        _bannerView->show();
}

void AdController::HideBanner()
{
    if (!_bannerAdEnabled)
        return;
    if (_customAdInitialized)
        ShowHouseBanner(false);
    // Hidden even when the house banner is in use, because the network banner may have been shown
    // before the feed's answer arrived.
    if (_bannerView)
        _bannerView->hide();
}

// Unlike HideBanner, this takes the house banner away even when banner ads are switched off in the
// settings.
void AdController::HideAllAds()
{
    if (_customAdInitialized)
        ShowHouseBanner(false);
    if (_bannerAdEnabled && _bannerView)
        _bannerView->hide();
}

// --- interstitials -----------------------------------------------------------------------------

void AdController::DisplayInterstitial()
{
    if (!_interstitialAdEnabled) {
        Debug::LogError(InterstitialDisabledMessage);
        return;
    }
    const SaveGameData& record = SavedRecord::data();
    // The saved record can block ads altogether, for a while, or through a delay counter that is
    // only read here. A call blocked at this point leaves the timer alone, so it does not push the
    // next interstitial further away.
    if (!record.AdsEnabled || record.AdsTemporarilyDisabled || record.AdsDelayCounter > 0 || !_interstitialReady)
        return;
    // The interval starts whether or not an ad shows now.
    _nextInterstitialTimerRoutine = startRoutine(NextInterstitialTimer());
    if (!_interstitialAd || !Reachable())
        return;
    // Only a loaded ad shows: silenced for one that does not, the game would stay mute.
    if (_interstitialAd->isLoaded())
        StopAudio();
    _interstitialAd->show();
}

void AdController::HideInterstitial()
{
    if (!_interstitialAdEnabled)
        Debug::LogError(InterstitialDisabledMessage);
}

Routine AdController::NextInterstitialTimer()
{
    // DisplayInterstitial starts a timer only while this flag is up, so lowering it before the
    // wait keeps a second timer from running beside the first.
    _interstitialReady = false;
    // Game time: the interval counts play, not the time the game stands paused.
    co_await WaitForSeconds{_secondsUntilNextInterstitial};
    _interstitialReady = true;
}

void AdController::HandleInterstitialClosed()
{
    // An interstitial is used up once shown, so the next one is requested at once and has the
    // whole interval to load.
    RequestInterstitial();
    SetAudioToNormalValue();
}

// --- rewarded videos ---------------------------------------------------------------------------

void AdController::DisplayRewardBasedVideo(RewardBasedVideoAdType type)
{
    if (!_rewardBasedVideoAdEnabled) {
        Debug::LogError(RewardBasedVideoDisabledMessage);
        return;
    }
    if (!IsRewardBasedVideoAdLoaded()) {
        // The player asked to continue a lost run and there is no video to earn it with, so the
        // run ends on the game-over screen. The failure message follows for every type.
        if (type == RewardBasedVideoAdType::GameContinue && _screens) {
            _screens->UIHide();
            _screens->DisplayUIGameOver();
        }
        if (_screens)
            _screens->FailedToLoadRewardBasedVideoAd();
        return;
    }
    if (!Reachable())
        return;
    // The reward, closed and failed events do not say what the video was for, so the purpose is
    // stored before show(). Sound stops only after all the checks, since a return without an ad
    // would bring no event to restore it.
    _rewardBasedVideoAdType = type;
    StopAudio();
    _rewardBasedVideoAd->show();
}

void AdController::HandleRewardBasedVideoRewarded()
{
    switch (_rewardBasedVideoAdType) {
    case RewardBasedVideoAdType::Currency:
        if (GameController* game = GameController::Instance)
            game->AddCoin(_rewardBasedVideoRewardAmount, 0.25f);
        break;
    case RewardBasedVideoAdType::AdsTemporarilyDisabled: AdsTemporarilyDisabled(); break;
    case RewardBasedVideoAdType::GameContinue:
        // HandleRewardBasedVideoClosed reads this flag to tell a watched video from one closed
        // early, which relies on the reward event coming before the closed event.
        _rewardBasedVideoAdGameContinueRewarded = true;
        if (_screens) {
            _screens->UIHide();
            _screens->GameContinue();
        }
        break;
    }
}

void AdController::HandleRewardBasedVideoClosed()
{
    // Tested before the screens change below: while the game-over or continue screen is up, the
    // sound is left as it is.
    if (!_screens || (!_screens->GameOverActive() && !_screens->GameContinueActive()))
        SetAudioToNormalValue();
    RequestRewardBasedVideo();
    // Closed before the end: no continue.
    if (_rewardBasedVideoAdType == RewardBasedVideoAdType::GameContinue && !_rewardBasedVideoAdGameContinueRewarded &&
        _screens) {
        _screens->UIHide();
        _screens->DisplayUIGameOver();
    }
    // Cleared after each video so that the next starts unrewarded. Left set, a later continue
    // video closed early would be taken for a watched one and the game-over screen would not
    // appear.
    _rewardBasedVideoAdGameContinueRewarded = false;
}

void AdController::HandleRewardBasedVideoFailedToLoad()
{
    if (!Reachable())
        return;
    // The type keeps its value from the last video shown, and loads also fail in the background,
    // so the continue screen must be up as well before the run is ended.
    if (_rewardBasedVideoAdType == RewardBasedVideoAdType::GameContinue && _screens && _screens->GameContinueActive()) {
        _screens->UIHide();
        _screens->DisplayUIGameOver();
    }
    SetAudioToNormalValue();
}

// --- the ad-free hour, and everything away -----------------------------------------------------

void AdController::AdsTemporarilyDisabled()
{
    SaveGameData& record = SavedRecord::data();
    // A second reward during the ad-free time changes nothing: the stored start is kept and the
    // period is not extended.
    if (record.AdsTemporarilyDisabled)
        return;
    record.AdsTemporarilyDisabled = true;
    // Despite its name, the field receives the moment the ad-free time began, as text in
    // DateFormat, and not a remaining duration. Flag and time are both set before the save, so
    // they reach the file together.
    record.AdsTemporarilyDisabledTimeLeft = DateTime::now().toString(DateFormat);
    SavedRecord::save();
}

void AdController::CheckInternetConnectionAndRequest()
{
    // (The phone build also skips this in the editor on Windows; no desktop profile runs there.)
    if (!Reachable())
        return;
    // Only an ad that was requested before and is not loaded is asked for again; a loaded one is
    // kept. Banners are not renewed here.
    if (_interstitialAdEnabled && _interstitialAd && !_interstitialAd->isLoaded())
        RequestInterstitial();
    if (_rewardBasedVideoAdEnabled && _rewardBasedVideoAd && !_rewardBasedVideoAd->isLoaded())
        RequestRewardBasedVideo();
}

// --- state dump --------------------------------------------------------------------------------

void AdController::publishState()
{
    using Json = nlohmann::ordered_json;
    // Needs a running engine. Each entry is a function that looks the network up when it is
    // called, so a missing network yields "hidden", 0 or null instead of an error.
    StateRegistry& state = Engine::instance()->state();
    state.publish("ads.banner", this, [this] {
        const AdNetwork* network = AdNetwork::current();
        if (_customAdDisplaying)
            return Json("house");
        return Json(network && network->bannerVisible() ? "network" : "hidden");
    });
    state.publish("ads.interstitialsShown", this, [] {
        const AdNetwork* network = AdNetwork::current();
        return Json(network ? network->interstitialsShown() : 0);
    });
    state.publish("ads.videosShown", this, [] {
        const AdNetwork* network = AdNetwork::current();
        return Json(network ? network->videosShown() : 0);
    });
    state.publish("ads.lastRequest", this, [] {
        const AdNetwork* network = AdNetwork::current();
        if (!network || !network->lastRequest())
            return Json();
        // Starts as an object so that a request without extras gives {} and not null. For a player
        // under thirteen the entry reads {"childDirected": true, "extras":
        // {"max_ad_content_rating": "PG"}}.
        Json extras = Json::object();
        for (const auto& [key, value] : network->lastRequest()->extras)
            extras[key] = value;
        return Json{{"childDirected", network->lastRequest()->tagForChildDirectedTreatment}, {"extras", extras}};
    });
    state.publish("ads.interstitialReady", this, [this] { return Json(_interstitialReady); });
    state.publish("ads.customAdInitialized", this, [this] { return Json(_customAdInitialized); });
    state.publish("ads.overlay", this, [] {
        const AdNetwork* network = AdNetwork::current();
        // A missing network counts as None, which is reported as null, just like a network with no
        // full-screen ad open.
        const AdNetwork::FullScreen shown = network ? network->fullScreen() : AdNetwork::FullScreen::None;
        if (shown == AdNetwork::FullScreen::Interstitial)
            return Json("interstitial");
        return shown == AdNetwork::FullScreen::RewardedVideo ? Json("video") : Json();
    });
}
