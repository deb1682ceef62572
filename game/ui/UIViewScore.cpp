/*
 * Supplies the counter's target, the saved Score, or 0 without a save controller.
 */
#include "game/ui/UIViewScore.h"

#include "game/state/SaveGameController.h"

int UIViewScore::savedAmount() const
{
    return SaveGameController::Instance ? SaveGameController::Instance->SaveGameData().Score : 0;
}
