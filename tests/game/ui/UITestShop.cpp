/*
 * Builds a full-screen page titled SHOP whose back button requests UIHide from the controller, and
 * counts a display once the base display step has returned.
 */
#include "tests/game/ui/UITestShop.h"

#include "engine/ui/Button.h"
#include "game/ui/UIScreenBuilder.h"

UIScreen& UITestShop::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UITestShop");
    builder.page(s, "SHOP");
    Button& back = builder.backButton(BackButton, s);
    UITestShop& shop = builder.finish<UITestShop>(s, UIScreenBuilder::FullScreen);
    builder.request(back, &UIController::UIHide);
    return shop;
}

void UITestShop::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    ++_displays;
}
