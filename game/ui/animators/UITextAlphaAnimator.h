#pragma once

#include "game/ui/animators/EasedAnimator.h"

class Text;

// Fades the label on its object to the animation alpha and back.
class UITextAlphaAnimator final : public EasedAnimator {
public:
    struct SceneSettings {
        float animationAlpha = 0.5f;
        Settings animation;
    };

    UITextAlphaAnimator() : UITextAlphaAnimator(SceneSettings{}) {}
    explicit UITextAlphaAnimator(const SceneSettings& settings);

private:
    bool CaptureSource() override;
    void AppendCycle(Sequence& sequence) override;
    void AppendReset(Sequence& sequence) override;

    Text* _text = nullptr;
    float _sourceAlpha = 1.0f;
    float _animationAlpha;
};
