/*
 * Gives the waypoint walk its target, the object's own transform, and builds the move to each
 * point.
 */
#include "game/ui/animators/TransformWorldPositionAnimator.h"

#include "engine/core/Transform.h"

TransformWorldPositionAnimator::TransformWorldPositionAnimator(SceneSettings settings)
    : WaypointAnimator(settings.loop),
      _transformWorldPositionAnimatorDataArray(std::move(settings.transformWorldPositionAnimatorDataArray))
{
}

bool TransformWorldPositionAnimator::CaptureSource()
{
    _transform = &transform();
    // On false, onCreate logs an error and StartAnimation does nothing.
    return HasWaypoints();
}

Tween TransformWorldPositionAnimator::MoveTo(const Transform& point, float duration) const
{
    return Tween::move(*_transform, point.localPosition(), duration);
}
