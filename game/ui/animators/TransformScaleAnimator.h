#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/ui/animators/EasedAnimator.h"

class Transform;

// Pulses its own transform: its scale grows to the animation scale in x and y and shrinks back.
class TransformScaleAnimator final : public EasedAnimator {
public:
    struct SceneSettings {
        Vector2 animationScale{1.04f, 1.04f};
        Settings animation;
    };

    TransformScaleAnimator() : TransformScaleAnimator(SceneSettings{}) {}
    explicit TransformScaleAnimator(const SceneSettings& settings);

private:
    bool CaptureSource() override;
    void AppendCycle(Sequence& sequence) override;
    void AppendReset(Sequence& sequence) override;

    Transform* _transform = nullptr;
    Vector3 _sourceScale;
    Vector2 _animationScale;
};
