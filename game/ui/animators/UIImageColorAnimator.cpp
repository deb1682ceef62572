/*
 * Fades the image between its colour at creation and the animation colour.
 */
#include "game/ui/animators/UIImageColorAnimator.h"

#include "engine/ui/Image.h"

namespace {
constexpr auto Get = &Image::color;
constexpr auto Set = &Image::setColor;
}  // namespace

UIImageColorAnimator::UIImageColorAnimator(const SceneSettings& settings)
    : EasedAnimator(settings.animation), _animationColor(settings.animationColor)
{
}

bool UIImageColorAnimator::CaptureSource()
{
    _image = getComponent<Image>();
    if (_image)
        _sourceColor = (_image->*Get)();
    // False keeps StartAnimation from starting the routine, so the cycle and reset steps below can
    // use _image without a null check.
    return _image != nullptr;
}

void UIImageColorAnimator::AppendCycle(Sequence& sequence)
{
    AppendThereAndBack<Get, Set>(sequence, *_image, _animationColor, _sourceColor);
}

void UIImageColorAnimator::AppendReset(Sequence& sequence)
{
    // Zero length, so the source colour returns without a fade.
    AppendJump<Get, Set>(sequence, *_image, _sourceColor);
}
