#pragma once

#include "engine/math/Color.h"
#include "engine/platform/DateTime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/progress/MissionView.h"
#include "game/ui/UIScreen.h"

#include <optional>
#include <string>
#include <string_view>

class Image;
class RectTransform;
class SceneObject;
class Text;
class UIScreenBuilder;
class UIViewCoin;
class UIViewScore;

// The in-game HUD. Showing it starts a run. It shows the current mission, highlights each step of
// progress and celebrates a mission completed. Beside its content it carries the reward-video offer
// shown between runs: coins, or an hour without ads; during an ad-free hour the screen ends the
// hour once it is over.
class UIGame : public UIScreen, public MissionView {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::Game;
    static constexpr const char* PauseButton = "Pause";
    static constexpr const char* AdsOffVideoButton = "AdsOffVideo";
    static constexpr const char* CoinVideoButton = "CoinVideo";

    // Spelled as the scene data knows it.
    enum class DisplayRewardVasedVideoAdType { Currency = 0, AdsTemporarilyDisabled = 1 };

    static constexpr float AdFreeMinutes = 60.0f;
    static constexpr const char* MissionsCompleteText = "Missions Complete!";
    static constexpr const char* FlairColor = "#57FF6DFF";
    // How far the HUD reaches in from the canvas's top edge (the band behind the top bar and the
    // level) and from its bottom edge (the mission line), in canvas units: the run shows between.
    static constexpr float TopReach = 500.0f;
    static constexpr float BottomReach = 170.0f;

    // Scene data.
    struct SceneSettings {
        DisplayRewardVasedVideoAdType displayRewardVasedVideoAdType =
            DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled;
        SceneObject* rewardBasedVideoAdCurrencyButtonObject = nullptr;
        SceneObject* rewardBasedVideoAdAdsTemporarilyDisabledButtonObject = nullptr;
        // The mission line: description, progress, "/" and target, and the text of a mission
        // completed during the run.
        Text* missionContentText = nullptr;
        Text* missionCurrentCounterText = nullptr;
        Text* missionMaxCounterText = nullptr;
        Text* missionCompleteText = nullptr;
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
        // The coin picture beside the balance, where claimed mission coins fly to.
        RectTransform* coinIcon = nullptr;
        UIViewScore* score = nullptr;
    };

    UIGame(const SceneSettings& settings, const Hud& hud);
    static UIScreen& Build(UIScreenBuilder& builder);

    const Hud& hud() const { return _hud; }

    void onCreate() override;
    // Ends a running ad-free hour once an hour has passed since it began.
    void tick() override;

    void onDestroy() override;

    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;

    void UpdateMissionInfo() override;
    void FlairMissionInfo() override;

private:
    bool AdsOffer() const { return _displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled; }
    SceneObject& OfferButton() const;
    // The start of the ad-free hour as saved, read back in the ad controller's DateFormat; kept while the text stays.
    const std::optional<DateTime>& AdFreeHourStart(const std::string& saved);
    void SetMissionTexts(std::string_view content, int currentCounter, int maxCounter);
    static Sequence FlashColor(Text& text, Color from, float hold, float back);
    void publishState();

    DisplayRewardVasedVideoAdType _displayRewardVasedVideoAdType;
    SceneObject* _rewardBasedVideoAdCurrencyButtonObject;
    SceneObject* _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject;
    Text* _missionContentText;
    Text* _missionCurrentCounterText;
    Color _missionCurrentCounterTextSourceColor;
    Text* _missionMaxCounterText;
    Text* _missionCompleteText;
    Color _missionCompleteTextSourceColor;
    RectTransform* _missionCompleteTextRect = nullptr;
    Sequence _missionCounterFlair;
    Sequence _missionCompleteFlair;
    Tween _missionCompletePunch;
    std::string _missionScratch;  // reused for the counter texts, so a report does not allocate
    Hud _hud;
    std::string _startText;
    std::optional<DateTime> _start;
    bool _startRead = false;
};
