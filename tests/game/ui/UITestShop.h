#pragma once

#include "game/ui/UIScreen.h"

class UIScreenBuilder;

// A screen the game has no real one for yet, a stand-in for the shop, made only of its own files:
// a page with a back button. Displaying it counts, so a test can see its own steps run.
class UITestShop : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::Shop;
    static constexpr const char* BackButton = "TestShopBack";

    UITestShop() : UIScreen(ScreenType) {}
    static UIScreen& Build(UIScreenBuilder& builder);

    int displays() const { return _displays; }
    void Display(bool displayUIBackground) override;

private:
    int _displays = 0;
};
