/*
 * Persists across scene loads only after claiming the singleton instance.
 */
#include "game/state/AssetController.h"

#include "engine/core/SceneObject.h"

void AssetController::onCreate()
{
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
}
