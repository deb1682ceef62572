#pragma once

#include "game/ui/UIScreen.h"

class UIScreenBuilder;

// The hub between runs. Showing it clears what the last run left in the shaft, counts the visit in
// the save record and puts the equipped skin back on the player.
class UIMainMenu : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::MainMenu;
    static constexpr const char* PlayButton = "Play";
    static constexpr const char* OptionsButton = "Options";
    static constexpr const char* CreditsButton = "Credits";

    UIMainMenu() : UIScreen(ScreenType) {}
    static UIScreen& Build(UIScreenBuilder& builder);

    void Display(bool displayUIBackground) override;
};
