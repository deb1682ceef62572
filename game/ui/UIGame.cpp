#include "game/ui/UIGame.h"

#include "engine/core/SceneObject.h"
#include "game/debug/Debug.h"
#include "game/state/GameController.h"
#include "game/ui/UIGameContinue.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"

#include <cmath>

UIGame::UIGame(const SceneSettings& settings)
    : UIScreen(UIController::UIType::Game),
      _displayRewardVasedVideoAdType(settings.displayRewardVasedVideoAdType),
      _rewardBasedVideoAdCurrencyButtonObject(settings.rewardBasedVideoAdCurrencyButtonObject),
      _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject(
          settings.rewardBasedVideoAdAdsTemporarilyDisabledButtonObject)
{
    _startText.reserve(32);
}

SceneObject& UIGame::OfferButton() const
{
    return AdsOffer() ? *_rewardBasedVideoAdAdsTemporarilyDisabledButtonObject
                      : *_rewardBasedVideoAdCurrencyButtonObject;
}

void UIGame::onCreate()
{
    UIScreen::onCreate();
    const bool adFree = SavedRecord::data().AdsTemporarilyDisabled;
    _rewardBasedVideoAdCurrencyButtonObject->setActive(!AdsOffer());
    _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject->setActive(AdsOffer() && !adFree);
}

void UIGame::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    GameController::Instance->IncrementGamePlayCounter();
    WorldController::Instance->StartGame();
    // One continue in every new run.
    Controller().UIGameContinue()->GameContinueReset();
    OfferButton().setActive(false);
}

void UIGame::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    OfferButton().setActive(!AdsOffer() || !SavedRecord::data().AdsTemporarilyDisabled);
}

const std::optional<DateTime>& UIGame::AdFreeHourStart(const std::string& saved)
{
    if (!_startRead || saved != _startText) {
        _startText = saved;
        _start = DateTime::parseExact(saved, DateFormat);
        _startRead = true;
    }
    return _start;
}

void UIGame::tick()
{
    if (!AdsOffer())
        return;
    SaveGameData& record = SavedRecord::data();
    SceneObject& button = *_rewardBasedVideoAdAdsTemporarilyDisabledButtonObject;
    if (!record.AdsTemporarilyDisabled) {
        if (Controller().ActiveUI() == UIController::UIType::MainMenu && !button.activeSelf())
            button.setActive(true);
        return;
    }
    if (button.activeSelf())
        button.setActive(false);
    const std::optional<DateTime>& start = AdFreeHourStart(record.AdsTemporarilyDisabledTimeLeft);
    if (!start) {
        // A start that cannot be read back would keep ads off for good; the hour ends instead.
        Debug::LogWarning("The start of the ad-free hour cannot be read; the hour ends.");
        record.AdsTemporarilyDisabled = false;
        SavedRecord::save();
        return;
    }
    // Whole seconds, as the saved text has them; then minutes as a float, halves to even.
    const DateTime now = DateTime::now();
    const DateTime nowSeconds = DateTime::fromTicks(now.ticks() - now.ticks() % DateTime::TicksPerSecond);
    const float minutes = static_cast<float>(nowSeconds.totalSecondsSince(*start) / 60.0);
    if (std::nearbyint(minutes) >= AdFreeMinutes) {
        record.AdsTemporarilyDisabled = false;
        SavedRecord::save();
    }
}
