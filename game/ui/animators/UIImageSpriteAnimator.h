#pragma once

#include "game/ui/animators/EasedAnimator.h"

class Image;
struct Sprite;

// Blinks the picture of the image on its object: after one duration it shows the animation sprite,
// after another its own again. The two steps hold the colour where it is and serve as timers.
class UIImageSpriteAnimator final : public EasedAnimator {
public:
    struct SceneSettings {
        const Sprite* animationSprite = nullptr;
        Settings animation;
    };

    // The reset's colour step.
    static constexpr float ResetDuration = 0.01f;

    UIImageSpriteAnimator() : UIImageSpriteAnimator(SceneSettings{}) {}
    explicit UIImageSpriteAnimator(const SceneSettings& settings);

private:
    bool CaptureSource() override;
    void AppendCycle(Sequence& sequence) override;
    void AppendReset(Sequence& sequence) override;
    // The colour held over the duration, then the sprite shown.
    Tween HoldThenShow(float duration, const Sprite* sprite) const;

    Image* _image = nullptr;
    Color _sourceColor;
    const Sprite* _sourceSprite = nullptr;
    const Sprite* _animationSprite;
};
