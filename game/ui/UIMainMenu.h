#pragma once

#include "game/ui/UIScreen.h"

class RectTransform;
class UIScreenBuilder;

// The hub between runs. Showing it clears what the last run left in the shaft, counts the visit in
// the save record and puts the equipped skin back on the player.
class UIMainMenu : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::MainMenu;
    static constexpr const char* PlayButton = "Play";
    static constexpr const char* ShopButton = "Shop";
    static constexpr const char* OptionsButton = "Options";
    static constexpr const char* CreditsButton = "Credits";

    explicit UIMainMenu(RectTransform* offerArea) : UIScreen(ScreenType), _offerArea(offerArea) {}
    static UIScreen& Build(UIScreenBuilder& builder);

    // Where the offers between runs go (the in-game screen builds them): at the bottom of the
    // menu, so they come and go with it.
    RectTransform& OfferArea() const { return *_offerArea; }

    void Display(bool displayUIBackground) override;

private:
    RectTransform* _offerArea;
};
