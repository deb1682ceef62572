/*
 * Forwards object and tag queries to the other side's collider, which must not be null.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"

SceneObject& Collision2D::sceneObject() const
{
    return collider->sceneObject();
}

bool Collision2D::compareTag(const char* tag) const
{
    return collider->compareTag(tag);
}
