#pragma once

#include "game/ui/UIScreen.h"

// The pause pop-up over the in-game screen: it stops game time while it shows. The world turns
// pausing off while a run's start and end animations play.
class UIPause : public UIScreen {
public:
    UIPause() : UIScreen(UIController::UIType::Pause) {}

    bool PauseEnabled() const { return _pauseEnabled; }
    void SetPause(bool state) { _pauseEnabled = state; }

    // Does nothing at all while pausing is off.
    void Display(bool displayUIBackground);
    void Hide(bool hideUIBackground);

private:
    bool _pauseEnabled = true;
};
