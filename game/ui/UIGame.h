#pragma once

#include "engine/platform/DateTime.h"
#include "game/ui/UIScreen.h"

#include <optional>
#include <string>

class Image;
class SceneObject;
class Text;
class UIScreenBuilder;
class UIViewCoin;
class UIViewScore;

// The in-game HUD. Showing it starts a run. Beside its content it carries the reward-video offer
// shown between runs: coins, or an hour without ads; during an ad-free hour the screen ends the
// hour once it is over.
class UIGame : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::Game;
    static constexpr const char* PauseButton = "Pause";
    static constexpr const char* AdsOffVideoButton = "AdsOffVideo";
    static constexpr const char* CoinVideoButton = "CoinVideo";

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

    // The widgets of the HUD that the world and the game controller write to; the scene hands them
    // over.
    struct Hud {
        Text* countdown = nullptr;
        Text* currentLevel = nullptr;
        Text* nextLevel = nullptr;
        Image* progressBar = nullptr;
        Text* percentComplete = nullptr;
        UIViewCoin* coins = nullptr;
        UIViewScore* score = nullptr;
    };

    UIGame(const SceneSettings& settings, const Hud& hud);
    static UIScreen& Build(UIScreenBuilder& builder);

    const Hud& hud() const { return _hud; }

    void onCreate() override;
    // Ends a running ad-free hour once an hour has passed since it began.
    void tick() override;

    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;

private:
    bool AdsOffer() const { return _displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled; }
    SceneObject& OfferButton() const;
    // The start of the ad-free hour as saved, read back with DateFormat; kept while the text stays.
    const std::optional<DateTime>& AdFreeHourStart(const std::string& saved);

    DisplayRewardVasedVideoAdType _displayRewardVasedVideoAdType;
    SceneObject* _rewardBasedVideoAdCurrencyButtonObject;
    SceneObject* _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject;
    Hud _hud;
    std::string _startText;
    std::optional<DateTime> _start;
    bool _startRead = false;
};
