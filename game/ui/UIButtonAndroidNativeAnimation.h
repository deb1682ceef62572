#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

class Button;
class Image;
class RectTransform;

// The ripple of the Android platform's native buttons: on a press, a circle grows from the touch
// point and fades out, on real time, so it also plays while the game is paused. The circle is a
// child of the button, which clips it to its rectangle; a new press starts it again from the new
// point. A button that is not interactable shows no ripple.
class UIButtonAndroidNativeAnimation : public Component {
public:
    // Scene data.
    struct SceneSettings {
        Color pressedColor = Color::white();
        Image* circleImage = nullptr;
        float animationDuration = 0.5f;
    };

    explicit UIButtonAndroidNativeAnimation(const SceneSettings& settings);

    void onCreate() override;
    void onBegin() override;
    // A pointer went down on the button, at this screen point.
    void onPress(Vector2 screenPosition);

private:
    Color _pressedColor;
    Image* _circleImage;
    RectTransform* _circleRect = nullptr;
    Button* _button = nullptr;
    float _animationDuration;
};
