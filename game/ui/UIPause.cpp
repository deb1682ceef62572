#include "game/ui/UIPause.h"

#include "game/state/GameController.h"

void UIPause::Display(bool displayUIBackground)
{
    if (!_pauseEnabled)
        return;
    DisplayScreen(displayUIBackground);
    GameController::Instance->PauseGame();
}

void UIPause::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    GameController::Instance->ResumeGame();
}
