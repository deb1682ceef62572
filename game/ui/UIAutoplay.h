#pragma once

#include "engine/core/Component.h"
#include "game/ui/UIController.h"

class Button;

// The screen half of the autoplay (a development tool): it keeps a headless run going through the
// screens by pressing the buttons a player would, after a moment on each screen: an adult's date
// of birth on the age form, Play on the main menu, No on a continue offer and on a question (the
// mission reward waits for a player), Play again on the game over, the tutorial's close, the
// rating prompt's Later and the close of a full-screen ad once it may close. The other screens are
// left alone.
class UIAutoplay : public Component {
public:
    struct Buttons {
        Button* play = nullptr;
        Button* continueNo = nullptr;
        Button* playAgain = nullptr;
        Button* confirmNo = nullptr;
        Button* tutorialClose = nullptr;
        Button* rateLater = nullptr;
    };
    // Real seconds on a screen before its button is pressed.
    static constexpr float ThinkTime = 1.0f;

    explicit UIAutoplay(const Buttons& buttons) : _buttons(buttons) {}

    int presses() const { return _presses; }

    void onCreate() override;
    void onDestroy() override;
    void tick() override;

private:
    Button* ButtonFor(UIController::UIType type) const;
    static void AnswerAgeForm();

    Buttons _buttons;
    UIController::UIType _screen = UIController::UIType::Display;
    float _onScreen = 0.0f;
    int _presses = 0;
};
