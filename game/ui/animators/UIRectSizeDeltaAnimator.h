#pragma once

#include "engine/math/Vector2.h"
#include "game/ui/animators/EasedAnimator.h"

class RectTransform;

// Resizes the UI rectangle of its object to the animation size delta and back.
class UIRectSizeDeltaAnimator final : public EasedAnimator {
public:
    struct SceneSettings {
        Vector2 animationSizeDelta = Vector2{0.0f, 0.0f};
        Settings animation;
    };

    UIRectSizeDeltaAnimator() : UIRectSizeDeltaAnimator(SceneSettings{}) {}
    explicit UIRectSizeDeltaAnimator(const SceneSettings& settings);

private:
    bool CaptureSource() override;
    void AppendCycle(Sequence& sequence) override;
    void AppendReset(Sequence& sequence) override;

    RectTransform* _rect = nullptr;
    Vector2 _sourceSizeDelta;
    Vector2 _animationSizeDelta;
};
