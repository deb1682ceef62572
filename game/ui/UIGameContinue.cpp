/*
 * Shows a timed card for going on with a failed run and leads from it either back into the run or
 * to the game-over screen. Display checks whether an offer can be made, then pauses the game and
 * starts the timer that tick lowers and draws as the bar. The No button and the end of the timer
 * both go through the controller's UIHide to Hide, where _selectedYes decides whether game over
 * follows. GameContinue marks the offer as used, and Display makes no further offer until
 * GameContinueReset clears that mark.
 */
#include "game/ui/UIGameContinue.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/audio/AudioController.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/state/GameController.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"

UIScreen& UIGameContinue::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UIGameContinue");
    RectTransform& card = builder.card(*s.content, 900.0f);
    builder.cardTitle(card, "CONTINUE?");
    builder.label("Offer", card, "Keep this run going?", UIStyle::BodySize, UIStyle::TextMuted, false, 190.0f,
                  {800.0f, 80.0f});
    Image& track = UIBuilder::createImage("Timer Track", card, UIStyle::Track, 22.0f);
    track.setRaycastTarget(false);
    UIScreenBuilder::fromTop(track.rectTransform(), 320.0f, {720.0f, 44.0f});
    Image& bar = UIBuilder::createImage("Timer Bar", track.rectTransform(), UIStyle::Success, 22.0f);
    bar.setRaycastTarget(false);
    UIBuilder::stretch(bar.rectTransform());
    bar.setType(Image::Type::Filled);
    bar.setFillMethod(Image::FillMethod::Horizontal);
    Button& yes = builder.button(YesButton, card, "CONTINUE", UIStyle::Success, UIStyle::TextDark, 440.0f,
                                 {UIStyle::WideButtonWidth, UIStyle::BigButtonHeight});
    Button& no = builder.secondary(NoButton, card, "NO THANKS", 440.0f + UIStyle::BigButtonHeight + UIStyle::ButtonGap);

    SceneSettings settings;
    settings.progressBarImage = &bar;
    settings.noButtonObject = &no.sceneObject();
    // The screen has to exist before the Yes listener is added, since the listener keeps a
    // reference to it. The No button needs no handler here: a plain hide without _selectedYes
    // already leads to game over.
    UIGameContinue& gameContinue = builder.finish<UIGameContinue>(s, UIScreenBuilder::PopUp, settings);
    yes.onClick().addListener([&gameContinue] { gameContinue.Yes(); });
    builder.request(no, &UIController::UIHide);
    return gameContinue;
}

UIGameContinue::UIGameContinue(const SceneSettings& settings)
    : UIScreen(ScreenType),
      _gameContinueEnabled(settings.gameContinueEnabled),
      _progressBarImage(settings.progressBarImage),
      _noButtonObject(settings.noButtonObject),
      _countUp(settings.countUp),
      _maxTime(settings.maxTime)
{
}

// The internet check and the once-per-run rule hold on every platform; only the loaded video is
// waived off mobile.
bool UIGameContinue::CanOffer(bool gameContinueUsed)
{
    // A phone pays for the continue with a reward video, so it needs one loaded; the desktop
    // editor grants it without.
    const AdController* ads = AdController::Instance;
    const bool videoLoaded = ads && ads->IsRewardBasedVideoAdLoaded();
    return GameController::Instance->CheckInternetAvailability() && !gameContinueUsed &&
           (videoLoaded || !Application::isMobilePlatform());
}

void UIGameContinue::Display(bool displayUIBackground)
{
    // A refused offer leaves before the pause and the timer start, so Hide has nothing to undo.
    if (!CanOffer(_gameContinueUsed)) {
        Controller().DisplayUIGameOver();
        return;
    }
    DisplayScreen(displayUIBackground);
    GameController::Instance->SetScore(SavedRecord::data().Score, 0.0f);
    _timerEnabled = true;
    _timer = _maxTime;
    GameController::Instance->PauseGame();
    // The button may still be active from the scene, so it is hidden before its delayed appearance
    // is scheduled.
    _noButtonObject->setActive(false);
    DisplayNoButtonOnDelay();
    AnalyticsController::Send("UIGameContinue");
}

void UIGameContinue::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    GameController::Instance->ResumeGame();
    HideNoButton();
    _timerEnabled = false;
    // Read before it is cleared below, so the next offer starts unanswered and closing that one
    // leads to game over again.
    if (!_selectedYes)
        Controller().DisplayUIGameOver();
    _selectedYes = false;
}

void UIGameContinue::Yes()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    // Stopping the timer keeps tick from closing the offer while the video plays.
    _timerEnabled = false;
    // Must be set before UIHide below, because Hide reads it to decide about game over.
    _selectedYes = true;
    // The hide reached through UIHide resumes the game and, Yes being chosen, asks for no game
    // over. The desktop editor and debug builds grant the continue at once; the others play the
    // video, and the screen waits for its outcome (AdController).
    GameController& game = *GameController::Instance;
    if (Application::platform() == Application::RuntimePlatform::Editor ||
        game.Build() == GameController::BuildType::DebugBuild) {
        Controller().UIHide();
        GameContinue();
        game.ResumeGame();
        return;
    }
    if (AdController* ads = AdController::Instance)
        ads->DisplayRewardBasedVideo(AdController::RewardBasedVideoAdType::GameContinue);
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
    // The flag stays set after the button has appeared, until HideNoButton clears it, so a
    // repeated call starts no second routine.
    if (_displayingNoButton)
        return;
    _noButtonDelayRoutine = startRoutine(NoButtonDisplay());
    _displayingNoButton = true;
}

Routine UIGameContinue::NoButtonDisplay()
{
    // Waits on real time, as the timer does, because Display has paused the game.
    co_await WaitForSecondsRealtime{NoButtonDelay};
    _noButtonObject->setActive(true);
}

void UIGameContinue::HideNoButton()
{
    if (!_noButtonDelayRoutine.valid())
        return;
    // Without this, closing within the first 0.7 s would let the routine activate the button after
    // the offer has gone.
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
    // With _maxTime 10 and 2.5 s left, f is 0.25: the bar shows 0.25 when counting down and 0.75
    // when counting up.
    const float f = _timer / _maxTime;
    _amount = _countUp ? 1.0f - f : f;
    SetProgressBarAmount(_amount);
    // Both directions close at the same moment: for _maxTime 10 that is when at most 0.08 s is
    // left.
    const bool closing = _countUp ? _amount >= 1.0f - CloseThreshold : _amount <= CloseThreshold;
    if (closing)
        Controller().UIHide();
}
