/*
 * Tweens the rectangle's size delta to the animation value and back to the one stored by
 * CaptureSource, which must succeed before the cycle or the reset runs.
 */
#include "game/ui/animators/UIRectSizeDeltaAnimator.h"

#include "engine/ui/RectTransform.h"

namespace {
constexpr auto Get = &RectTransform::sizeDelta;
constexpr auto Set = &RectTransform::setSizeDelta;
}  // namespace

UIRectSizeDeltaAnimator::UIRectSizeDeltaAnimator(const SceneSettings& settings)
    : EasedAnimator(settings.animation), _animationSizeDelta(settings.animationSizeDelta)
{
}

bool UIRectSizeDeltaAnimator::CaptureSource()
{
    _rect = getComponent<RectTransform>();
    if (_rect)
        _sourceSizeDelta = (_rect->*Get)();
    return _rect != nullptr;
}

void UIRectSizeDeltaAnimator::AppendCycle(Sequence& sequence)
{
    // The target replaces the source and is not added to it: (200, 80) with the default setting
    // goes to (0, 0) and back.
    AppendThereAndBack<Get, Set>(sequence, *_rect, _animationSizeDelta, _sourceSizeDelta);
}

void UIRectSizeDeltaAnimator::AppendReset(Sequence& sequence)
{
    AppendJump<Get, Set>(sequence, *_rect, _sourceSizeDelta);
}
