/*
 * Pulses the rectangle's scale and returns it to the value stored by CaptureSource, which must
 * succeed before the cycle or the reset runs.
 */
#include "game/ui/animators/UIRectScaleAnimator.h"

#include "engine/ui/RectTransform.h"

namespace {
constexpr auto Get = &RectTransform::localScale;
constexpr auto Set = &RectTransform::setLocalScale;
}  // namespace

UIRectScaleAnimator::UIRectScaleAnimator(const SceneSettings& settings)
    : EasedAnimator(settings.animation), _animationScale(settings.animationScale)
{
}

bool UIRectScaleAnimator::CaptureSource()
{
    _rect = getComponent<RectTransform>();
    if (_rect)
        _sourceScale = _rect->localScale();
    return _rect != nullptr;
}

void UIRectScaleAnimator::AppendCycle(Sequence& sequence)
{
    // The setting has no z, so depth keeps its source value: (1, 1, 1) with the default goes to
    // (1.04, 1.04, 1). The target is absolute, not a factor of the source.
    const Vector3 scale{_animationScale.x, _animationScale.y, _sourceScale.z};
    AppendThereAndBack<Get, Set>(sequence, *_rect, scale, _sourceScale);
}

void UIRectScaleAnimator::AppendReset(Sequence& sequence)
{
    AppendJump<Get, Set>(sequence, *_rect, _sourceScale);
}
