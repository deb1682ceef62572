/*
 * Asks the world controller, when there is one, for a run.
 */
#include "game/world/RunStarter.h"

#include "game/world/WorldController.h"

void RunStarter::onBegin()
{
    if (WorldController::Instance)
        WorldController::Instance->StartGame();
}
