/*
 * Swings the rectangle's scale with the inherited punch helper and resets it to the scale that
 * CaptureSource stored. That capture must succeed first, as the cycle and the reset dereference
 * the rectangle.
 */
#include "game/ui/animators/UIRectPunchScaleAnimator.h"

#include "engine/ui/RectTransform.h"

UIRectPunchScaleAnimator::UIRectPunchScaleAnimator(const SceneSettings& settings)
    : EasedAnimator(settings.animation),
      _animationPunchScale(settings.animationPunchScale),
      _animationVibrato(settings.animationVibrato),
      _animationElasticity(settings.animationElasticity)
{
}

bool UIRectPunchScaleAnimator::CaptureSource()
{
    _rect = getComponent<RectTransform>();
    // Without a RectTransform the stored scale stays as it was and the capture reports failure.
    if (_rect)
        _sourceScale = _rect->localScale();
    return _rect != nullptr;
}

void UIRectPunchScaleAnimator::AppendCycle(Sequence& sequence)
{
    AppendPunch(sequence, _rect->transform(), _animationPunchScale, _animationVibrato, _animationElasticity);
}

void UIRectPunchScaleAnimator::AppendReset(Sequence& sequence)
{
    AppendJump<&RectTransform::localScale, &RectTransform::setLocalScale>(sequence, *_rect, _sourceScale);
}
