#pragma once

#include "engine/math/Vector3.h"
#include "game/ui/animators/EasedAnimator.h"

class RectTransform;

// A double pulse of the UI rectangle of its object: out to the first scale and back, then further
// out to the second and back. The ease shapes the four steps as one curve; the rest between cycles
// is counted on real time, paused game or not. The first and second durations take the place of the
// common duration.
class UIRectDoubleScaleAnimator final : public EasedAnimator {
public:
    struct SceneSettings {
        Vector3 animationFirstScale{1.04f, 1.04f, 1.04f};
        Vector3 animationSecondScale{1.08f, 1.08f, 1.08f};
        float firstScaleDuration = 0.2f;
        float secondScaleDuration = 0.2f;
        // The common settings, with a shorter rest; the duration is not used.
        Settings animation{
            .ease = Ease::OutSine, .startDelay = 0.0f, .duration = 0.4f, .nextAnimationDelay = 0.8f, .loop = {}};
    };

    UIRectDoubleScaleAnimator() : UIRectDoubleScaleAnimator(SceneSettings{}) {}
    explicit UIRectDoubleScaleAnimator(const SceneSettings& settings);

private:
    bool CaptureSource() override;
    void AppendCycle(Sequence& sequence) override;
    float CycleWait() const override;
    bool CycleWaitOnRealTime() const override { return true; }
    void AppendReset(Sequence& sequence) override;

    RectTransform* _rect = nullptr;
    Vector3 _sourceScale;
    Vector3 _animationFirstScale;
    Vector3 _animationSecondScale;
    float _firstScaleDuration;
    float _secondScaleDuration;
};
