/*
 * Presses one button per screen on a timer fed by unscaled time. Each tick first deals with a
 * full-screen ad, then restarts the timer if the active screen changed, and once ThinkTime is
 * reached answers the age form or clicks the button that ButtonFor picks. The press count is
 * published to the engine's state registry.
 */
#include "game/ui/UIAutoplay.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/StandInCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "game/services/UIPrivacyController.h"

void UIAutoplay::onCreate()
{
    Engine::instance()->state().publish("autoplay.screenPresses", this, [this] { return _presses; });
}

void UIAutoplay::onDestroy()
{
    // The published getter captures this component, so it has to be withdrawn before the component
    // goes.
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

Button* UIAutoplay::ButtonFor(UIController::UIType type) const
{
    switch (type) {
    case UIController::UIType::MainMenu: return _buttons.play;
    case UIController::UIType::GameContinue: return _buttons.continueNo;
    case UIController::UIType::GameOver: return _buttons.playAgain;
    case UIController::UIType::Confirm: return _buttons.confirmNo;
    case UIController::UIType::Tutorial: return _buttons.tutorialClose;
    case UIController::UIType::RateGame: return _buttons.rateLater;
    default: return nullptr;
    }
}

void UIAutoplay::AnswerAgeForm()
{
    const UIPrivacyController::Layout& form = UIPrivacyController::Instance->FormLayout();
    form.monthDropdown->setValue(static_cast<int>(UIPrivacyController::MonthType::June) - 1);
    form.dayInputField->setText("15");
    form.yearInputField->setText("1990");
    form.submitButton->click();
}

void UIAutoplay::tick()
{
    // A full-screen ad over the game is closed as soon as it lets itself be.
    if (StandInCanvas::coveringGame()) {
        if (AdNetwork* network = AdNetwork::current())
            network->closeFullScreen();
        return;
    }
    const UIController::UIType active = UIController::Instance->ActiveUI();
    if (active != _screen) {
        _screen = active;
        _onScreen = 0.0f;
    }
    // Real time: the game stands still under the continue and game-over screens.
    _onScreen += Time::unscaledDeltaTime();
    if (_onScreen < ThinkTime)
        return;
    // The form is answered ahead of the screen's own button because it covers every screen; it
    // does not count as a press.
    if (UIPrivacyController::Instance && UIPrivacyController::Instance->FormShown()) {
        _onScreen = 0.0f;
        AnswerAgeForm();
        return;
    }
    Button* button = ButtonFor(active);
    // The timer is not restarted here, so a button that goes live later is pressed on the first
    // tick it can be.
    if (!button || !button->isInteractable())
        return;
    // A screen that stays up after the click is pressed again only after another full ThinkTime.
    _onScreen = 0.0f;
    ++_presses;
    button->click();
}
