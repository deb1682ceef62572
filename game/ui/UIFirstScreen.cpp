#include "game/ui/UIFirstScreen.h"

#include "game/ui/UIController.h"
#include "game/ui/UIOptions.h"

void UIFirstScreen::onBegin()
{
    UIController& controller = *UIController::Instance;
    if (UIOptions* options = controller.screen<UIOptions>())
        options->UpdateGameUI();
    if (controller.FirstUI() == UIController::FirstUIType::Game)
        controller.DisplayUIGame();
    else
        controller.DisplayUIMainMenu();
}
