/*
 * Runs a screen's display and hide steps through the UIAnimator on its own object, which must
 * already be there when onCreate looks it up; that animator's times also set how long taps are
 * guarded.
 */
#include "game/ui/UIScreen.h"

#include "game/ui/UIAnimator.h"

void UIScreen::onCreate()
{
    _uiAnimator = getComponent<UIAnimator>();
}

void UIScreen::DisplayScreen(bool displayUIBackground)
{
    if (displayUIBackground)
        _uiAnimator->DisplayBackgroundAnimation();
    _uiAnimator->DisplayAnimation();
    Controller().GuardTaps(_uiAnimator->DisplayTime());
    Controller().PushUI(_type);
}

void UIScreen::HideScreen(bool hideUIBackground)
{
    if (hideUIBackground)
        _uiAnimator->HideBackgroundAnimation();
    else
        Controller().SetUIBackgroundToPreviousUI();
    _uiAnimator->HideAnimation();
    Controller().GuardTaps(_uiAnimator->HideTime());
    Controller().PopUI();
}
