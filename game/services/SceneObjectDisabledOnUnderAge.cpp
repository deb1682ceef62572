/*
 * Sets the object's active state from the current age range; None counts as allowed.
 */
#include "game/services/SceneObjectDisabledOnUnderAge.h"

#include "engine/core/SceneObject.h"
#include "game/services/UIPrivacyController.h"

void SceneObjectDisabledOnUnderAge::DisabledOnUnderAge()
{
    sceneObject().setActive(!UIPrivacyController::YoungerThanThirteen());
}
