#pragma once

#include "engine/platform/DateTime.h"
#include "game/ui/UIScreen.h"

#include <optional>
#include <string>

class SceneObject;

// The in-game HUD. Showing it starts a run. Beside its content it carries the reward-video offer
// shown between runs: coins, or an hour without ads; during an ad-free hour the screen ends the
// hour once it is over.
class UIGame : public UIScreen {
public:
    // Spelled as the scene data knows it.
    enum class DisplayRewardVasedVideoAdType { Currency = 0, AdsTemporarilyDisabled = 1 };

    static constexpr const char* DateFormat = "MM/dd/yyyy hh:mm:ss tt";
    static constexpr float AdFreeMinutes = 60.0f;

    // Scene data.
    struct SceneSettings {
        DisplayRewardVasedVideoAdType displayRewardVasedVideoAdType =
            DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled;
        SceneObject* rewardBasedVideoAdCurrencyButtonObject = nullptr;
        SceneObject* rewardBasedVideoAdAdsTemporarilyDisabledButtonObject = nullptr;
    };

    explicit UIGame(const SceneSettings& settings);

    void onCreate() override;
    // Ends a running ad-free hour once an hour has passed since it began.
    void tick() override;

    void Display(bool displayUIBackground);
    void Hide(bool hideUIBackground);

private:
    bool AdsOffer() const { return _displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled; }
    SceneObject& OfferButton() const;
    // The start of the ad-free hour as saved, read back with DateFormat; kept while the text stays.
    const std::optional<DateTime>& AdFreeHourStart(const std::string& saved);

    DisplayRewardVasedVideoAdType _displayRewardVasedVideoAdType;
    SceneObject* _rewardBasedVideoAdCurrencyButtonObject;
    SceneObject* _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject;
    std::string _startText;
    std::optional<DateTime> _start;
    bool _startRead = false;
};
