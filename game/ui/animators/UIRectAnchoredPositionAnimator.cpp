/*
 * Gives the waypoint walk its concrete move, a tween of the rectangle's anchored position.
 * CaptureSource has to succeed before MoveTo runs, since MoveTo dereferences the rectangle stored
 * there.
 */
#include "game/ui/animators/UIRectAnchoredPositionAnimator.h"

#include "engine/ui/RectTransform.h"

UIRectAnchoredPositionAnimator::UIRectAnchoredPositionAnimator(SceneSettings settings)
    : WaypointAnimator(settings.loop),
      _uiRectAnchoredPositionAnimatorDataArray(std::move(settings.uiRectAnchoredPositionAnimatorDataArray))
{
}

bool UIRectAnchoredPositionAnimator::CaptureSource()
{
    _rect = getComponent<RectTransform>();
    // An empty array fails too, so the reset's front() has a waypoint to take.
    return _rect && HasWaypoints();
}

Tween UIRectAnchoredPositionAnimator::MoveTo(const RectTransform& point, float duration) const
{
    return Step<&RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition>(*_rect, point.anchoredPosition(),
                                                                                       duration);
}
