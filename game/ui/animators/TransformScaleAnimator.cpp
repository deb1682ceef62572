/*
 * Pulses the transform's scale between the scale captured at creation and the configured one,
 * which is absolute and not a factor.
 */
#include "game/ui/animators/TransformScaleAnimator.h"

#include "engine/core/Transform.h"

namespace {
constexpr auto Get = &Transform::localScale;
constexpr auto Set = &Transform::setLocalScale;
}  // namespace

TransformScaleAnimator::TransformScaleAnimator(const SceneSettings& settings)
    : EasedAnimator(settings.animation), _animationScale(settings.animationScale)
{
}

bool TransformScaleAnimator::CaptureSource()
{
    _transform = &transform();
    _sourceScale = _transform->localScale();
    return true;
}

void TransformScaleAnimator::AppendCycle(Sequence& sequence)
{
    // The source z is kept, so a source of (1, 1, 1) with the default 1.04 goes to (1.04, 1.04, 1)
    // and back.
    const Vector3 scale{_animationScale.x, _animationScale.y, _sourceScale.z};
    AppendThereAndBack<Get, Set>(sequence, *_transform, scale, _sourceScale);
}

void TransformScaleAnimator::AppendReset(Sequence& sequence)
{
    AppendJump<Get, Set>(sequence, *_transform, _sourceScale);
}
