/*
 * Swaps the image's sprite and back within each cycle, using colour tweens as timers whose
 * completion sets the sprite.
 */
#include "game/ui/animators/UIImageSpriteAnimator.h"

#include "engine/ui/Image.h"

UIImageSpriteAnimator::UIImageSpriteAnimator(const SceneSettings& settings)
    : EasedAnimator(settings.animation), _animationSprite(settings.animationSprite)
{
}

bool UIImageSpriteAnimator::CaptureSource()
{
    _image = getComponent<Image>();
    if (!_image)
        return false;
    _sourceColor = _image->color();
    _sourceSprite = _image->sprite();
    return true;
}

Tween UIImageSpriteAnimator::HoldThenShow(float duration, const Sprite* sprite) const
{
    Image* image = _image;
    // The tween ends on the source colour, so an untouched image shows no change until the swap.
    return Step<&Image::color, &Image::setColor>(*image, _sourceColor, duration).onComplete([image, sprite] {
        image->setSprite(sprite);
    });
}

void UIImageSpriteAnimator::AppendCycle(Sequence& sequence)
{
    // With a duration of 0.4 the animation sprite appears at 0.4 seconds and the source sprite
    // returns at 0.8.
    AppendThereAndBack(sequence, HoldThenShow(_duration, _animationSprite), HoldThenShow(_duration, _sourceSprite));
}

void UIImageSpriteAnimator::AppendReset(Sequence& sequence)
{
    // Unlike the other resets this step lasts ResetDuration, and the source sprite returns only
    // when it completes.
    AppendJump(sequence, HoldThenShow(ResetDuration, _sourceSprite));
}
