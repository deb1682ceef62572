/*
 * Without a save controller, callers share one static record that lasts until the program ends,
 * and saving does nothing.
 */
#include "game/world/SavedRecord.h"

#include "game/state/SaveGameController.h"

SaveGameData& SavedRecord::data()
{
    static SaveGameData inMemory;
    return SaveGameController::Instance ? SaveGameController::Instance->SaveGameData() : inMemory;
}

void SavedRecord::save()
{
    if (SaveGameController::Instance)
        SaveGameController::Instance->SaveGame();
}
