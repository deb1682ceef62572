#pragma once

#include "engine/ui/Button.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UIScreenBuilder.h"

#include <string>

// A stand-in for a screen the game has no real one for yet, made only of its own file: a page (a
// card for a pop-up) with a back button. It counts its displays, so a test can see its own steps
// run.
template <UIController::UIType StandsFor> class UITestScreen : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = StandsFor;

    UITestScreen() : UIScreen(ScreenType) {}

    static std::string Name() { return std::string("UITest") + UIController::TypeName(StandsFor); }
    static std::string BackButton() { return Name() + "Back"; }

    static UIScreen& Build(UIScreenBuilder& builder)
    {
        const std::string name = Name();
        const UIScreenBuilder::Screen s = builder.screen(name.c_str());
        builder.page(s, UIController::TypeName(StandsFor));
        Button& back = builder.backButton(BackButton().c_str(), s);
        UITestScreen& screen = builder.finish<UITestScreen>(s, UIScreenBuilder::FullScreen);
        builder.request(back, &UIController::UIHide);
        return screen;
    }

    int displays() const { return _displays; }
    void Display(bool displayUIBackground) override
    {
        DisplayScreen(displayUIBackground);
        ++_displays;
    }

private:
    int _displays = 0;
};
