#include "engine/services/AdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/BannerView.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardBasedVideoAd.h"

#include <algorithm>

namespace {

// What an ad shows when the behaviour names no creative.
const AdNetwork::Creative SampleCreative{"Sample App", "An ad of the desktop ad network",
                                         Color::fromBytes(0x1E, 0x88, 0xE5), ""};

}  // namespace

AdNetwork::AdNetwork() : _rewardBasedVideo(RewardBasedVideoAd::create()), _overlay(std::make_unique<AdOverlay>(*this))
{
    _ads.reserve(8);
    _current = this;
}

AdNetwork::~AdNetwork()
{
    _overlay.reset();
    if (_current == this)
        _current = nullptr;
}

void AdNetwork::initialize(std::string appId)
{
    _appId = std::move(appId);
    _initialized = true;
}

void AdNetwork::setBehaviour(Behaviour behaviour)
{
    behaviour.fill = std::clamp(behaviour.fill, 0.0f, 1.0f);
    behaviour.loadSeconds = std::max(behaviour.loadSeconds, 0.0f);
    behaviour.videoSeconds = std::max(behaviour.videoSeconds, 0.0f);
    _behaviour = std::move(behaviour);
}

const AdNetwork::Creative& AdNetwork::creative(std::size_t index) const
{
    const std::vector<Creative>& list = _behaviour.creatives;
    return list.empty() ? SampleCreative : list[index % list.size()];
}

// --- the ads' side -----------------------------------------------------------------------------

void AdNetwork::requested(AdUnit& ad)
{
    _lastRequest = ad.request();
    const bool tracked =
        std::any_of(_ads.begin(), _ads.end(), [&ad](const std::weak_ptr<AdUnit>& a) { return a.lock().get() == &ad; });
    if (!tracked)
        _ads.push_back(ad.weak_from_this());
}

bool AdNetwork::filled()
{
    if (_behaviour.fill >= 1.0f)
        return true;
    if (_behaviour.fill <= 0.0f)
        return false;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(_fillRandom) < _behaviour.fill;
}

void AdNetwork::showFullScreen(AdUnit& ad, FullScreen kind)
{
    if (_fullScreenKind != FullScreen::None || !ad.isLoaded()) {
        Log::info("Ad network: an ad was shown with nothing loaded or another ad on the screen; nothing shows.");
        return;
    }
    _fullScreenAd = ad.shared_from_this();
    _fullScreenKind = kind;
    _countdown = kind == FullScreen::Interstitial ? InterstitialAd::CloseDelay : _behaviour.videoSeconds;
    _rewardEarned = false;
    _leftApplication = false;
    _closeRequested = false;
    ++(kind == FullScreen::Interstitial ? _interstitialsShown : _videosShown);
    // Shown once: the next show wants a new load.
    ad.setState(AdUnit::State::Shown);
    ad.queue(AdUnit::Event::Opening);
    _shownCreative = _nextCreative++;
    _overlay->openFullScreen(kind, creative(_shownCreative));
    _overlay->showCountdown(_countdown, _countdown);
}

void AdNetwork::closeFullScreen()
{
    // An interstitial closes only once its countdown has run out; a video at any time.
    if (_fullScreenKind == FullScreen::None || (_fullScreenKind == FullScreen::Interstitial && _countdown > 0.0f))
        return;
    _closeRequested = true;
}

void AdNetwork::openCreative()
{
    if (_fullScreenKind == FullScreen::None)
        return;
    const std::string& link = creative(_shownCreative).link;
    if (!link.empty())
        Application::openURL(link);
    _leftApplication = true;
}

void AdNetwork::bannerTapped()
{
    BannerView* banner = visibleBanner();
    if (!banner)
        return;
    const std::string& link = creative(_bannerCreative).link;
    if (!link.empty())
        Application::openURL(link);
    // The page opens over the app, the app is left, and the player comes back.
    banner->queue(AdUnit::Event::Opening);
    banner->queue(AdUnit::Event::LeftApplication);
    banner->queue(AdUnit::Event::Closed);
}

// --- the frame's end ---------------------------------------------------------------------------

BannerView* AdNetwork::visibleBanner() const
{
    for (const std::weak_ptr<AdUnit>& a : _ads) {
        auto* banner = dynamic_cast<BannerView*>(a.lock().get());
        if (banner && banner->visible())
            return banner;
    }
    return nullptr;
}

bool AdNetwork::bannerVisible() const
{
    return visibleBanner() != nullptr;
}

void AdNetwork::runCountdown(float seconds)
{
    _countdown = std::max(0.0f, _countdown - seconds);
    if (_fullScreenKind == FullScreen::RewardedVideo && _countdown <= 0.0f)
        _rewardEarned = true;
    const float length =
        _fullScreenKind == FullScreen::Interstitial ? InterstitialAd::CloseDelay : _behaviour.videoSeconds;
    _overlay->showCountdown(_countdown, length);
}

void AdNetwork::finishFullScreen()
{
    // Kept until its events are handed over, whoever else lets it go.
    _closedAd = std::move(_fullScreenAd);
    _fullScreenAd.reset();
    AdUnit* ad = _closedAd.get();
    _fullScreenKind = FullScreen::None;
    _closeRequested = false;
    _overlay->closeFullScreen();
    // What happened while it covered the app reaches the app as it comes back: the reward first.
    if (_rewardEarned)
        ad->queue(AdUnit::Event::Rewarded);
    if (_leftApplication)
        ad->queue(AdUnit::Event::LeftApplication);
    ad->queue(AdUnit::Event::Closed);
    ad->setState(AdUnit::State::Empty);
}

void AdNetwork::updateBanner()
{
    BannerView* banner = visibleBanner();
    if (banner == _drawnBanner)
        return;
    _drawnBanner = banner;
    if (!banner) {
        _overlay->hideBanner();
        return;
    }
    _bannerCreative = _nextCreative++;
    _overlay->showBanner(creative(_bannerCreative), banner->position(), banner->size());
}

void AdNetwork::endFrame()
{
    const float seconds = Time::unscaledDeltaTime();
    if (_fullScreenKind != FullScreen::None) {
        runCountdown(seconds);
        // The back key belongs to the ad while it covers the app.
        if (Input::getKeyDown(Input::KeyCode::Escape))
            closeFullScreen();
        if (_closeRequested)
            finishFullScreen();
    }
    std::erase_if(_ads, [](const std::weak_ptr<AdUnit>& a) { return a.expired(); });
    // By index: a listener may load a new ad, which joins the list.
    for (std::size_t i = 0; i < _ads.size(); ++i)
        if (const std::shared_ptr<AdUnit> ad = _ads[i].lock())
            ad->advance(seconds, *this);
    for (std::size_t i = 0; i < _ads.size(); ++i)
        if (const std::shared_ptr<AdUnit> ad = _ads[i].lock())
            ad->deliverEvents();
    _closedAd.reset();
    updateBanner();
}

void AdNetwork::onObjectDestroyed(SceneObject& object)
{
    if (!_overlay->objectDestroyed(object))
        return;
    // Drawn again when next needed; a full-screen ad torn down with its scene is closed.
    _drawnBanner = nullptr;
    if (_fullScreenKind != FullScreen::None)
        _closeRequested = true;
}
