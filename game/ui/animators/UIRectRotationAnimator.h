#pragma once

#include "game/ui/animators/EasedAnimator.h"

class RectTransform;

// Tilts the UI rectangle of its object to the animation angle and back, the short way round. Angles
// are world rotations about Z, in degrees: the UI turns in its own plane only.
class UIRectRotationAnimator final : public EasedAnimator {
public:
    struct SceneSettings {
        float animationRotation = 35.0f;
        Settings animation;
    };

    UIRectRotationAnimator() : UIRectRotationAnimator(SceneSettings{}) {}
    explicit UIRectRotationAnimator(const SceneSettings& settings);

private:
    bool CaptureSource() override;
    void AppendCycle(Sequence& sequence) override;
    void AppendReset(Sequence& sequence) override;

    RectTransform* _rect = nullptr;
    float _sourceRotation = 0.0f;
    float _animationRotation;
};
