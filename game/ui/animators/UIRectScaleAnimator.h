#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/ui/animators/EasedAnimator.h"

class RectTransform;

// Pulses the UI rectangle of its object: its scale grows to the animation scale in x and y and
// shrinks back.
class UIRectScaleAnimator final : public EasedAnimator {
public:
    struct SceneSettings {
        Vector2 animationScale{1.04f, 1.04f};
        Settings animation;
    };

    UIRectScaleAnimator() : UIRectScaleAnimator(SceneSettings{}) {}
    explicit UIRectScaleAnimator(const SceneSettings& settings);

private:
    bool CaptureSource() override;
    void AppendCycle(Sequence& sequence) override;
    void AppendReset(Sequence& sequence) override;

    RectTransform* _rect = nullptr;
    Vector3 _sourceScale;
    Vector2 _animationScale;
};
