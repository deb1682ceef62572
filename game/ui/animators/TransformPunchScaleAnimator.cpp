/*
 * Punches the scale of its own transform once per cycle, and on reset jumps to the scale captured
 * at creation.
 */
#include "game/ui/animators/TransformPunchScaleAnimator.h"

#include "engine/core/Transform.h"

TransformPunchScaleAnimator::TransformPunchScaleAnimator(const SceneSettings& settings)
    : EasedAnimator(settings.animation),
      _animationPunchScale(settings.animationPunchScale),
      _animationVibrato(settings.animationVibrato),
      _animationElasticity(settings.animationElasticity)
{
}

bool TransformPunchScaleAnimator::CaptureSource()
{
    _transform = &transform();
    // Read once, so a scale set by other code after creation is lost at the next reset.
    _sourceScale = _transform->localScale();
    return true;
}

void TransformPunchScaleAnimator::AppendCycle(Sequence& sequence)
{
    AppendPunch(sequence, *_transform, _animationPunchScale, _animationVibrato, _animationElasticity);
}

void TransformPunchScaleAnimator::AppendReset(Sequence& sequence)
{
    // StopAnimation kills the running punch first, so this jump also ends one cut short.
    AppendJump<&Transform::localScale, &Transform::setLocalScale>(sequence, *_transform, _sourceScale);
}
