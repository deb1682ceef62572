#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/services/AdRequest.h"
#include "engine/services/BannerView.h"

#include "engine/math/Vector2.h"
#include "game/services/HouseAdFeed.h"

#include <cstdint>
#include <memory>
#include <string>

class AdScreens;
class CanvasScaler;
class HttpRequest;
class RectTransform;
class DeploymentSettings;
class InterstitialAd;
class RewardBasedVideoAd;
class SceneObject;
class WebView;

// The one owner of advertising: the network's banner, interstitial and rewarded video through the
// ad SDK, and in the banner slot the house banner in the web view. It decides when each may show
// (ads bought away, the ad-free hour, the interstitial's delay counter and interval, the network),
// tags every request with the player's age range, keeps the game silent while a full-screen ad
// plays, and pays the rewarded videos out: coins, an hour without ads, or a continued run. The
// network ads wait for SetupAdNetwork, which the age gate calls once the age range is known. Kept
// across scene loads.
class AdController : public Component, public Singleton<AdController> {
public:
    enum class RewardBasedVideoAdType : std::int32_t { Currency = 0, AdsTemporarilyDisabled = 1, GameContinue = 2 };
    using AdPosition = BannerView::Position;

    static constexpr const char* DateFormat = "MM/dd/yyyy hh:mm:ss tt";
    static constexpr const char* BannerDisabledMessage = "Banner ads must be enabled to display them.";
    static constexpr const char* InterstitialDisabledMessage = "Interstitial ads must be enabled to display them.";
    static constexpr const char* RewardBasedVideoDisabledMessage =
        "Reward based video ads must be enabled to display them.";

    // Scene data. The ad unit ids and app ids are the publisher's, from the deployment settings.
    struct SceneSettings {
        AdPosition adPosition = AdPosition::Bottom;
        bool bannerAdEnabled = true;
        bool interstitialAdEnabled = true;
        float secondsUntilNextInterstitial = 120.0f;
        bool rewardBasedVideoAdEnabled = true;
        std::int32_t rewardBasedVideoRewardAmount = 20;
        // The house banner's object and web view; none until the game has a house banner.
        SceneObject* customBannerAdvertisementObject = nullptr;
        WebView* customBannerAdvertisementWebView = nullptr;
        AdScreens* screens = nullptr;
    };

    explicit AdController(const SceneSettings& settings);
    ~AdController() override;

    void onCreate() override;
    // The ids lose every white space.
    void onSettingsChanged() override;
    void onDestroy() override;

    // The house banner's object, for scripts.
    static constexpr const char* HouseBannerName = "HouseBanner";
    // The house banner's anchor and pivot for each banner position (Center for any other).
    static constexpr Vector2 BannerAnchorPivotTop{0.5f, 1.0f};
    static constexpr Vector2 BannerAnchorPivotTopLeft{0.0f, 1.0f};
    static constexpr Vector2 BannerAnchorPivotTopRight{1.0f, 1.0f};
    static constexpr Vector2 BannerAnchorPivotBottom{0.5f, 0.0f};
    static constexpr Vector2 BannerAnchorPivotBottomLeft{0.0f, 0.0f};
    static constexpr Vector2 BannerAnchorPivotBottomRight{1.0f, 0.0f};
    static constexpr Vector2 BannerAnchorPivotCenter{0.5f, 0.5f};

    bool CustomAdDisplaying() const { return _customAdDisplaying; }
    // The house banner is loaded and allowed: it takes the banner slot.
    bool CustomAdInitialized() const { return _customAdInitialized; }
    bool IsRewardBasedVideoAdLoaded() const;
    bool InterstitialReady() const { return _interstitialReady; }
    std::int32_t RewardBasedVideoRewardAmount() const { return _rewardBasedVideoRewardAmount; }
    std::int32_t AndroidGlintcrestId() const { return _androidGlintcrestId; }
    std::int32_t IOSGlintcrestId() const { return _iOSGlintcrestId; }
    const std::string& AndroidAdAppId() const { return _androidAdAppId; }
    const std::string& IOSAdAppId() const { return _iOSAdAppId; }
    bool BannerAdEnabled() const { return _bannerAdEnabled; }
    const std::string& AndroidBannerId() const { return _androidBannerId; }
    const std::string& IOSBannerId() const { return _iOSBannerId; }
    bool InterstitialAdEnabled() const { return _interstitialAdEnabled; }
    const std::string& AndroidInterstitialId() const { return _androidInterstitialId; }
    const std::string& IOSInterstitialId() const { return _iOSInterstitialId; }
    bool RewardBasedVideoAdEnabled() const { return _rewardBasedVideoAdEnabled; }
    const std::string& AndroidRewardBasedVideoId() const { return _androidRewardBasedVideoId; }
    const std::string& IOSRewardBasedVideoId() const { return _iOSRewardBasedVideoId; }

    // The network ads, requested once the age range is known.
    void SetupAdNetwork();
    // The house banner is not for players under 18.
    void CustomBannerPrivacyCheck();
    void DisplayBanner();
    void HideBanner();
    void DisplayInterstitial();
    void HideInterstitial();
    void DisplayRewardBasedVideo(RewardBasedVideoAdType type);
    // The ad-free hour begins, unless one runs.
    void AdsTemporarilyDisabled();
    // After the remove-ads purchase: every banner goes.
    void HideAllAds();
    // Loads again what is not loaded.
    void CheckInternetConnectionAndRequest();
    // The request every ad is loaded with: tagged by the player's age range.
    static AdRequest BuildRequest();

private:
    void Setup();
    // The house banner's web view framed by its rectangle, with the phone view's switches off.
    void SetupCustomBanner();
    // The house banner is laid out in points: the canvas scales by the screen's density.
    void UpdateAdCanvasScalar();
    // The house banner sits at the edge or corner where the network banner does.
    void SetCustomAdPosition();
    std::string GetFeedURL() { return _houseAdFeed->GetFeedURL(); }
    // The feed's probe: only a plain 200 for a player of 18 or more enables the house banner.
    Routine RequestFeed(std::shared_ptr<HttpRequest> www);
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    Routine NextInterstitialTimer();
    void ShowHouseBanner(bool shown);
    void HandleInterstitialClosed();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoFailedToLoad();
    void applyDeploymentSettings(const DeploymentSettings& settings);
    void publishState();
    static bool Reachable();

    RewardBasedVideoAdType _rewardBasedVideoAdType = RewardBasedVideoAdType::Currency;
    bool _rewardBasedVideoAdGameContinueRewarded = false;
    AdPosition _adPosition;
    SceneObject* _customBannerAdvertisementObject;
    WebView* _customBannerAdvertisementWebView;
    CanvasScaler* _advertismentCanvasScaler = nullptr;
    RectTransform* _customBannerAdvertisementRect = nullptr;
    std::unique_ptr<HouseAdFeed> _houseAdFeed;
    std::string _feedURL;
    RoutineHandle _requestFeedRoutine;
    bool _customAdInitialized = false;
    bool _customAdDisplaying = false;
    std::int32_t _androidGlintcrestId = 0;
    std::int32_t _iOSGlintcrestId = 0;
    std::string _androidAdAppId;
    std::string _iOSAdAppId;
    bool _bannerAdEnabled;
    std::string _androidBannerId;
    std::string _iOSBannerId;
    bool _interstitialAdEnabled;
    bool _interstitialReady = true;
    float _secondsUntilNextInterstitial;
    std::string _androidInterstitialId;
    std::string _iOSInterstitialId;
    bool _rewardBasedVideoAdEnabled;
    std::string _androidRewardBasedVideoId;
    std::string _iOSRewardBasedVideoId;
    std::int32_t _rewardBasedVideoRewardAmount;
    std::shared_ptr<BannerView> _bannerView;
    std::shared_ptr<InterstitialAd> _interstitialAd;
    std::shared_ptr<RewardBasedVideoAd> _rewardBasedVideoAd;
    RoutineHandle _nextInterstitialTimerRoutine;
    AdScreens* _screens;
};
