/*
 * Builds a four-step scale sequence for the rectangle: to the first scale, back, to the second
 * scale, back. CaptureSource must have succeeded first, because the cycle and the reset both use
 * the rectangle and the source scale it stores.
 */
#include "game/ui/animators/UIRectDoubleScaleAnimator.h"

#include "engine/ui/RectTransform.h"

namespace {
constexpr auto Get = &RectTransform::localScale;
constexpr auto Set = &RectTransform::setLocalScale;
}  // namespace

UIRectDoubleScaleAnimator::UIRectDoubleScaleAnimator(const SceneSettings& settings)
    : EasedAnimator(settings.animation),
      _animationFirstScale(settings.animationFirstScale),
      _animationSecondScale(settings.animationSecondScale),
      _firstScaleDuration(settings.firstScaleDuration),
      _secondScaleDuration(settings.secondScaleDuration)
{
}

bool UIRectDoubleScaleAnimator::CaptureSource()
{
    _rect = getComponent<RectTransform>();
    if (_rect)
        _sourceScale = _rect->localScale();
    return _rect != nullptr;
}

void UIRectDoubleScaleAnimator::AppendCycle(Sequence& sequence)
{
    // The steps keep the tween engine's own curve; the ease is the whole sequence's.
    sequence.append(Step<Get, Set>(*_rect, _animationFirstScale, _firstScaleDuration))
        .append(Step<Get, Set>(*_rect, _sourceScale, _firstScaleDuration))
        .append(Step<Get, Set>(*_rect, _animationSecondScale, _secondScaleDuration))
        .append(Step<Get, Set>(*_rect, _sourceScale, _secondScaleDuration))
        .setEase(_ease);
}

float UIRectDoubleScaleAnimator::CycleWait() const
{
    // Each duration counts twice, once for the way out and once for the way back. The default
    // settings give 0.4 + 0.4 + 0.8 = 1.6 seconds, plus SettleTime.
    return 2.0f * _firstScaleDuration + 2.0f * _secondScaleDuration + SettleTime + _nextAnimationDelay;
}

void UIRectDoubleScaleAnimator::AppendReset(Sequence& sequence)
{
    // A stop can fall within any of the four steps, so the captured scale is written back
    // explicitly.
    AppendJump<Get, Set>(sequence, *_rect, _sourceScale);
}
