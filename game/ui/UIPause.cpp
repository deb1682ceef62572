/*
 * Builds the pause pop-up and ties game time to it, so that showing it pauses the game and hiding
 * it resumes the game.
 */
#include "game/ui/UIPause.h"

#include "engine/ui/Button.h"
#include "game/services/AdController.h"
#include "game/state/GameController.h"
#include "game/ui/UIScreenBuilder.h"

UIScreen& UIPause::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UIPause");
    RectTransform& card = builder.card(*s.content, 640.0f);
    builder.cardTitle(card, "PAUSED");
    Button& resume = builder.primary(ResumeButton, card, "RESUME", 220.0f);
    Button& menu = builder.secondary(MainMenuButton, card, "MAIN MENU", 220.0f + UIStyle::ButtonHeight + UIStyle::ButtonGap);
    UIPause& pause = builder.finish<UIPause>(s, UIScreenBuilder::PopUp);
    builder.request(resume, &UIController::UIHide);
    builder.request(menu, &UIController::DisplayUIMainMenu);
    return pause;
}

void UIPause::Display(bool displayUIBackground)
{
    // Leaves before anything is shown or stopped, so a refused pause cannot leave the game halted
    // without a pop-up.
    if (!_pauseEnabled)
        return;
    DisplayScreen(displayUIBackground);
    GameController::Instance->PauseGame();
    if (AdController* ads = AdController::Instance)
        ads->CheckInternetConnectionAndRequest();
}

// Does not look at the pause flag, so the game still resumes if pausing was turned off meanwhile.
void UIPause::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    GameController::Instance->ResumeGame();
}
