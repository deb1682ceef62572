#pragma once

#include "game/ui/animators/EasedAnimator.h"
#include "game/util/ColorExtension.h"

class Text;

// Flashes the colour of the label on its object to the animation colour and back.
class UITextColorAnimator final : public EasedAnimator {
public:
    struct SceneSettings {
        Color animationColor = ColorExtension::Red;
        Settings animation;
    };

    UITextColorAnimator() : UITextColorAnimator(SceneSettings{}) {}
    explicit UITextColorAnimator(const SceneSettings& settings);

private:
    bool CaptureSource() override;
    void AppendCycle(Sequence& sequence) override;
    void AppendReset(Sequence& sequence) override;

    Text* _text = nullptr;
    Color _sourceColor;
    Color _animationColor;
};
