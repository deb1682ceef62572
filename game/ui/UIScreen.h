#pragma once

#include "engine/core/Component.h"
#include "game/ui/UIController.h"

class UIAnimator;

// What every screen shares: its type, its animator, and the display and hide steps of the screen
// contract. Display(bool displayUIBackground): the background under the screen when asked, the
// display animation, then the screen's type pushed on the UI controller. Hide(bool
// hideUIBackground): the background hidden when asked, otherwise handed to the previous screen; the
// hide animation; then the type popped. A screen with steps of its own overrides Display or Hide
// and adds them after these.
//
// Each screen class names its type as ScreenType and has a Build (see UIScreenRegistry) that makes
// its objects under the UI canvas, binds its buttons and returns the component.
class UIScreen : public Component {
public:
    UIController::UIType Type() const { return _type; }
    UIAnimator* Animator() const { return _uiAnimator; }

    virtual void Display(bool displayUIBackground) { DisplayScreen(displayUIBackground); }
    virtual void Hide(bool hideUIBackground) { HideScreen(hideUIBackground); }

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
