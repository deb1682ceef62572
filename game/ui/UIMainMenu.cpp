#include "game/ui/UIMainMenu.h"

#include "game/state/GameController.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"

void UIMainMenu::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    // A run was started since launch: its coins and enemies go.
    if (GameController::Instance->GamePlayCounter() > 0)
        WorldController::Instance->ClearGame();
    ++SavedRecord::data().GamePlayCounter;
    SavedRecord::save();
    WorldController::Instance->SetShopItem();
}
