/*
 * Tweens the rectangle's rotation to the animation angle and back to the angle read in
 * CaptureSource, which must succeed before the cycle or the reset dereferences the rectangle.
 */
#include "game/ui/animators/UIRectRotationAnimator.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

UIRectRotationAnimator::UIRectRotationAnimator(const SceneSettings& settings)
    : EasedAnimator(settings.animation), _animationRotation(settings.animationRotation)
{
}

bool UIRectRotationAnimator::CaptureSource()
{
    _rect = getComponent<RectTransform>();
    if (_rect)
        _sourceRotation = _rect->transform().rotation();
    return _rect != nullptr;
}

void UIRectRotationAnimator::AppendCycle(Sequence& sequence)
{
    Transform& t = _rect->transform();
    // From a source of 0 the default setting turns to 35 and back to 0, each leg given the full
    // _duration.
    AppendThereAndBack(sequence, Tween::rotate(t, _animationRotation, _duration),
                       Tween::rotate(t, _sourceRotation, _duration));
}

void UIRectRotationAnimator::AppendReset(Sequence& sequence)
{
    AppendJump(sequence, Tween::rotate(_rect->transform(), _sourceRotation, 0.0f));
}
