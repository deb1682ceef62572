/*
 * Moves the backdrop against its parent's height, and leaves it alone without a parent.
 */
#include "game/world/ShaftBackdrop.h"

#include "engine/core/SceneObject.h"

#include <cmath>

void ShaftBackdrop::lateTick()
{
    const Transform* camera = transform().parent();
    if (!camera)
        return;
    const Vector3 local = transform().localPosition();
    // With period 2 and the camera at -7.5, fmod gives -1.5; local 1.5 puts the backdrop at world
    // -6, a whole number of periods.
    transform().setLocalPosition({local.x, -std::fmod(camera->position().y, _period), local.z});
}
