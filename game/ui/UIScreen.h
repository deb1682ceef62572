#pragma once

#include "engine/core/Component.h"
#include "game/ui/UIController.h"

class UIAnimator;

// What every screen shares: its animator, and the display and hide steps of the screen contract.
// Display(bool displayUIBackground): the background under the screen when asked, the display
// animation, then the screen's type pushed on the UI controller. Hide(bool hideUIBackground): the
// background hidden when asked, otherwise handed to the previous screen; the hide animation; then
// the type popped. Each screen adds its own steps after these.
class UIScreen : public Component {
public:
    UIController::UIType Type() const { return _type; }
    UIAnimator* Animator() const { return _uiAnimator; }

    void onCreate() override;

protected:
    explicit UIScreen(UIController::UIType type) : _type(type) {}

    void DisplayScreen(bool displayUIBackground);
    void HideScreen(bool hideUIBackground);
    static UIController& Controller() { return *UIController::Instance; }

    UIAnimator* _uiAnimator = nullptr;

private:
    UIController::UIType _type;
};
