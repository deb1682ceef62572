#pragma once

#include "game/ui/UIScreen.h"

// The credits: the maker's store pages and social page, whose addresses are deployment settings.
class UICredits : public UIScreen {
public:
    UICredits() : UIScreen(UIController::UIType::Credits) {}

    void Display(bool displayUIBackground) { DisplayScreen(displayUIBackground); }
    void Hide(bool hideUIBackground) { HideScreen(hideUIBackground); }

    // The maker's developer page on the running platform's app store (Android's in the editor).
    void VenmarkGames();
    void VenmarkGamesFacebook();
};
