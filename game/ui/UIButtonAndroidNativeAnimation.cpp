/*
 * Plays the ripple as two tweens that run side by side on one circle image: the scale grows from
 * zero to one while the alpha falls from one to zero. onCreate hooks the button's press event,
 * onBegin shrinks the circle out of sight, and onPress places it and starts both tweens.
 */
#include "game/ui/UIButtonAndroidNativeAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// The tween's target is the circle's scene object, the same as in circleColor, so one killTweensOf
// call in onPress stops both.
Tween circleScale(RectTransform& rect, float scale, float duration)
{
    RectTransform* r = &rect;
    return Tween::to([r] { return r->localScale(); }, [r](Vector3 s) { r->setLocalScale(s); },
                     Vector3{scale, scale, 1.0f}, duration)
        .setTarget(r->sceneObject())
        .setUnscaled();
}

Tween circleColor(Image& image, Color color, float duration)
{
    Image* i = &image;
    return Tween::to([i] { return i->color(); }, [i](Color c) { i->setColor(c); }, color, duration)
        .setTarget(i->sceneObject())
        .setUnscaled();
}

}  // namespace

UIButtonAndroidNativeAnimation::UIButtonAndroidNativeAnimation(const SceneSettings& settings)
    : _pressedColor(settings.pressedColor),
      _circleImage(settings.circleImage),
      _animationDuration(settings.animationDuration)
{
}

void UIButtonAndroidNativeAnimation::onCreate()
{
    _button = getComponent<Button>();
    _circleRect = _circleImage ? &_circleImage->rectTransform() : nullptr;
    // Without a button or a circle no listener is added and the component stays idle.
    if (_button && _circleRect)
        _button->onPress().addListener([this](Vector2 at) { onPress(at); });
}

void UIButtonAndroidNativeAnimation::onBegin()
{
    if (!_circleRect)
        return;
    _circleRect->setAnchoredPosition({});
    _circleRect->setLocalScale({0.0f, 0.0f, 1.0f});
    _circleImage->setColor(_pressedColor);
}

void UIButtonAndroidNativeAnimation::onPress(Vector2 screenPosition)
{
    if (!_button || !_circleRect || !_button->interactable())
        return;
    Vector2 local;
    // A point that cannot be mapped leaves a running ripple alone, since the kill comes later.
    if (!_button->rectTransform().screenPointToLocalPoint(screenPosition, local))
        return;
    // A new press replaces the ripple that may still run.
    Tween::killTweensOf(_circleRect->sceneObject());
    _circleRect->setAnchoredPosition(local);
    _circleRect->setLocalScale({0.0f, 0.0f, 1.0f});
    // A fade cut short leaves the alpha part way, say at 0.4, so it is put back to one; red, green
    // and blue are still those set in onBegin.
    const Color color = _circleImage->color();
    _circleImage->setColor(color.withAlpha(1.0f));
    circleScale(*_circleRect, 1.0f, _animationDuration);
    circleColor(*_circleImage, color.withAlpha(0.0f), _animationDuration);
}
