#pragma once

#include "game/ui/UIScreen.h"

class UIScreenBuilder;

// The pause pop-up over the in-game screen: it stops game time while it shows. The world turns
// pausing off while a run's start and end animations play.
class UIPause : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::Pause;
    static constexpr const char* ResumeButton = "Resume";
    static constexpr const char* MainMenuButton = "PauseMainMenu";

    UIPause() : UIScreen(ScreenType) {}
    static UIScreen& Build(UIScreenBuilder& builder);

    bool PauseEnabled() const { return _pauseEnabled; }
    void SetPause(bool state) { _pauseEnabled = state; }

    // Does nothing at all while pausing is off.
    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;

private:
    bool _pauseEnabled = true;
};
