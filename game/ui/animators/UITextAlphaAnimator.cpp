/*
 * Fades the label between its own alpha and the animation alpha. CaptureSource must succeed first,
 * since the other steps dereference the label it stores.
 */
#include "game/ui/animators/UITextAlphaAnimator.h"

#include "engine/ui/Text.h"

namespace {
constexpr auto Get = &Text::alpha;
constexpr auto Set = &Text::setAlpha;
}  // namespace

UITextAlphaAnimator::UITextAlphaAnimator(const SceneSettings& settings)
    : EasedAnimator(settings.animation), _animationAlpha(settings.animationAlpha)
{
}

bool UITextAlphaAnimator::CaptureSource()
{
    _text = getComponent<Text>();
    if (_text)
        _sourceAlpha = (_text->*Get)();
    return _text != nullptr;
}

void UITextAlphaAnimator::AppendCycle(Sequence& sequence)
{
    // The way back ends at the captured alpha, so a label that starts at 0.8 returns to 0.8.
    AppendThereAndBack<Get, Set>(sequence, *_text, _animationAlpha, _sourceAlpha);
}

void UITextAlphaAnimator::AppendReset(Sequence& sequence)
{
    AppendJump<Get, Set>(sequence, *_text, _sourceAlpha);
}
