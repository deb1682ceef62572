/*
 * Moves the label's colour to the animation colour and back. CaptureSource must succeed first,
 * since the cycle and the reset use the label and colour it stores.
 */
#include "game/ui/animators/UITextColorAnimator.h"

#include "engine/ui/Text.h"

namespace {
constexpr auto Get = &Text::color;
constexpr auto Set = &Text::setColor;
}  // namespace

UITextColorAnimator::UITextColorAnimator(const SceneSettings& settings)
    : EasedAnimator(settings.animation), _animationColor(settings.animationColor)
{
}

bool UITextColorAnimator::CaptureSource()
{
    _text = getComponent<Text>();
    if (_text)
        _sourceColor = (_text->*Get)();
    return _text != nullptr;
}

void UITextColorAnimator::AppendCycle(Sequence& sequence)
{
    AppendThereAndBack<Get, Set>(sequence, *_text, _animationColor, _sourceColor);
}

void UITextColorAnimator::AppendReset(Sequence& sequence)
{
    // A colour set on the label after the capture is overwritten here by the captured one.
    AppendJump<Get, Set>(sequence, *_text, _sourceColor);
}
