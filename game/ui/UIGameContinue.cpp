#include "game/ui/UIGameContinue.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "game/state/GameController.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"

UIGameContinue::UIGameContinue(const SceneSettings& settings)
    : UIScreen(UIController::UIType::GameContinue),
      _gameContinueEnabled(settings.gameContinueEnabled),
      _progressBarImage(settings.progressBarImage),
      _noButtonObject(settings.noButtonObject),
      _countUp(settings.countUp),
      _maxTime(settings.maxTime)
{
}

bool UIGameContinue::CanOffer(bool gameContinueUsed)
{
    // A phone pays for the continue with a reward video, and this build has no ad service to
    // load one; the desktop editor grants it without.
    return GameController::Instance->CheckInternetAvailability() && !gameContinueUsed &&
           !Application::isMobilePlatform();
}

void UIGameContinue::Display(bool displayUIBackground)
{
    if (!CanOffer(_gameContinueUsed)) {
        Controller().DisplayUIGameOver();
        return;
    }
    DisplayScreen(displayUIBackground);
    GameController::Instance->SetScore(SavedRecord::data().Score, 0.0f);
    _timerEnabled = true;
    _timer = _maxTime;
    GameController::Instance->PauseGame();
    _noButtonObject->setActive(false);
    DisplayNoButtonOnDelay();
}

void UIGameContinue::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    GameController::Instance->ResumeGame();
    HideNoButton();
    _timerEnabled = false;
    if (!_selectedYes)
        Controller().DisplayUIGameOver();
    _selectedYes = false;
}

void UIGameContinue::Yes()
{
    _timerEnabled = false;
    _selectedYes = true;
    // Only the desktop editor makes the offer in this build, and there it is granted at once. The
    // hide reached through UIHide resumes the game and, Yes being chosen, asks for no game over.
    Controller().UIHide();
    GameContinue();
}

void UIGameContinue::GameContinue()
{
    _gameContinueUsed = true;
    WorldController::Instance->GameContinue();
}

void UIGameContinue::SetProgressBarAmount(float amount)
{
    _progressBarImage->setFillAmount(amount);
}

void UIGameContinue::DisplayNoButtonOnDelay()
{
    if (_displayingNoButton)
        return;
    _noButtonDelayRoutine = startRoutine(NoButtonDisplay());
    _displayingNoButton = true;
}

Routine UIGameContinue::NoButtonDisplay()
{
    co_await WaitForSecondsRealtime{NoButtonDelay};
    _noButtonObject->setActive(true);
}

void UIGameContinue::HideNoButton()
{
    if (!_noButtonDelayRoutine.valid())
        return;
    stopRoutine(_noButtonDelayRoutine);
    _displayingNoButton = false;
    _noButtonObject->setActive(false);
}

void UIGameContinue::tick()
{
    if (!_timerEnabled)
        return;
    _timer -= Time::unscaledDeltaTime();
    if (_timer < 0.0f)
        return;
    const float f = _timer / _maxTime;
    _amount = _countUp ? 1.0f - f : f;
    SetProgressBarAmount(_amount);
    const bool closing = _countUp ? _amount >= 1.0f - CloseThreshold : _amount <= CloseThreshold;
    if (closing)
        Controller().UIHide();
}
