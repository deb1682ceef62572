/*
 * Compares the runtime platform with IPhonePlayer and deactivates the owning object on a mismatch.
 */
#include "game/ui/SceneObjectDisabledNotOnIOS.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"

void SceneObjectDisabledNotOnIOS::DisableNotOnIOS()
{
    if (Application::platform() != Application::RuntimePlatform::IPhonePlayer)
        sceneObject().setActive(false);
}
