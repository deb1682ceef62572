#pragma once

#include "engine/core/EngineModule.h"
#include "engine/math/Color.h"
#include "engine/services/AdRequest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class AdOverlay;
class AdUnit;
class BannerView;
class RewardBasedVideoAd;

// The phone's ad SDK, standing in on the desktop: banners, interstitials and the one shared
// rewarded video (BannerView, InterstitialAd, RewardBasedVideoAd), loaded with requests that carry
// the audience's tags. A load answers after the behaviour's delay and is filled at its fill rate;
// what it shows is a card for one of the behaviour's creatives, the publisher's own games. The
// host makes one network and registers it with the engine; the ads find it through current().
//
// Everything happens on the main thread. At the end of every frame the network moves the loads
// on, runs the full-screen ad's countdown, closes it when asked (its AdClose button, or the back
// key once it may close), and hands every waiting event to the game: the game's handlers never
// run inside a frame's hooks.
class AdNetwork final : public EngineModule {
public:
    // One of the publisher's games, as an ad shows it.
    struct Creative {
        std::string title;
        std::string line;
        Color color = Color::fromBytes(0x1E, 0x88, 0xE5);
        std::string link;  // its store page; a tap on the ad opens it
    };
    // How the desktop network answers; tests change it at will.
    struct Behaviour {
        float fill = 1.0f;  // the share of loads that get an ad, 0 to 1
        float loadSeconds = 1.0f;
        float videoSeconds = 15.0f;
        std::vector<Creative> creatives;
    };
    enum class FullScreen { None, Interstitial, RewardedVideo };

    AdNetwork();
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    static AdNetwork* current() { return _current; }

    // The SDK's start with the app's id; ads load with or without it, as the phone's do.
    void initialize(std::string appId);
    bool initialized() const { return _initialized; }
    const std::string& appId() const { return _appId; }

    const Behaviour& behaviour() const { return _behaviour; }
    void setBehaviour(Behaviour behaviour);

    // The one rewarded video of the app.
    const std::shared_ptr<RewardBasedVideoAd>& rewardBasedVideo() const { return _rewardBasedVideo; }

    // What the player sees and saw: the full-screen ad up now, whether a banner is on screen, how
    // many full-screen ads opened, the last request any ad was loaded with.
    FullScreen fullScreen() const { return _fullScreenKind; }
    bool bannerVisible() const;
    int interstitialsShown() const { return _interstitialsShown; }
    int videosShown() const { return _videosShown; }
    const std::optional<AdRequest>& lastRequest() const { return _lastRequest; }
    // Seconds left of the full-screen ad's countdown: until it may close (an interstitial) or
    // until it rewards (a video); 0 after.
    float countdown() const { return _countdown; }
    // The full-screen ad's close button, or its back key, once it may close.
    void closeFullScreen();
    // A tap on the ad's call to action: the creative's page opens and the app is left.
    void openCreative();

    // The ads' side.
    void requested(AdUnit& ad);
    bool filled();
    void showFullScreen(AdUnit& ad, FullScreen kind);
    // A tap on the banner on screen.
    void bannerTapped();

    void endFrame() override;
    void onObjectDestroyed(SceneObject& object) override;

private:
    // The banner the network draws: the first tracked one that is visible.
    BannerView* visibleBanner() const;
    void runCountdown(float seconds);
    void finishFullScreen();
    const Creative& creative(std::size_t index) const;
    void updateBanner();

    static inline AdNetwork* _current = nullptr;
    bool _initialized = false;
    std::string _appId;
    Behaviour _behaviour;
    std::mt19937 _fillRandom{0};
    std::vector<std::weak_ptr<AdUnit>> _ads;
    std::shared_ptr<RewardBasedVideoAd> _rewardBasedVideo;
    std::unique_ptr<AdOverlay> _overlay;

    std::shared_ptr<AdUnit> _fullScreenAd;
    std::shared_ptr<AdUnit> _closedAd;
    FullScreen _fullScreenKind = FullScreen::None;
    float _countdown = 0.0f;
    bool _rewardEarned = false;
    bool _leftApplication = false;
    bool _closeRequested = false;
    std::size_t _shownCreative = 0;
    std::size_t _bannerCreative = 0;
    std::size_t _nextCreative = 0;
    BannerView* _drawnBanner = nullptr;
    int _interstitialsShown = 0;
    int _videosShown = 0;
    std::optional<AdRequest> _lastRequest;
};
