#pragma once

#include "game/ui/UIScreen.h"

// The hub between runs. Showing it clears what the last run left in the shaft, counts the visit in
// the save record and puts the equipped skin back on the player.
class UIMainMenu : public UIScreen {
public:
    UIMainMenu() : UIScreen(UIController::UIType::MainMenu) {}

    void Display(bool displayUIBackground);
    void Hide(bool hideUIBackground) { HideScreen(hideUIBackground); }
};
