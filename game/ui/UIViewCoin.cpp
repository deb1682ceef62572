/*
 * Supplies the counter's target, the saved Coin, or 0 without a save controller.
 */
#include "game/ui/UIViewCoin.h"

#include "game/state/SaveGameController.h"

int UIViewCoin::savedAmount() const
{
    return SaveGameController::Instance ? SaveGameController::Instance->SaveGameData().Coin : 0;
}
