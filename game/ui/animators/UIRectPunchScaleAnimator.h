#pragma once

#include "engine/math/Vector3.h"
#include "game/ui/animators/EasedAnimator.h"

class RectTransform;

// Punches the scale of the UI rectangle of its object: it swings toward the punch and back, vibrato
// times over the duration, and settles on its source scale.
class UIRectPunchScaleAnimator final : public EasedAnimator {
public:
    struct SceneSettings {
        Vector3 animationPunchScale{0.05f, 0.05f, 0.05f};
        int animationVibrato = 8;
        float animationElasticity = 1.0f;
        Settings animation;
    };

    UIRectPunchScaleAnimator() : UIRectPunchScaleAnimator(SceneSettings{}) {}
    explicit UIRectPunchScaleAnimator(const SceneSettings& settings);

private:
    bool CaptureSource() override;
    void AppendCycle(Sequence& sequence) override;
    float CycleWait() const override { return PunchCycleWait(); }
    void AppendReset(Sequence& sequence) override;

    RectTransform* _rect = nullptr;
    Vector3 _sourceScale;
    Vector3 _animationPunchScale;
    int _animationVibrato;
    float _animationElasticity;
};
