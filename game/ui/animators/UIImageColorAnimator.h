#pragma once

#include "game/ui/animators/EasedAnimator.h"
#include "game/util/ColorExtension.h"

class Image;

// Flashes the colour of the image on its object to the animation colour and back.
class UIImageColorAnimator final : public EasedAnimator {
public:
    struct SceneSettings {
        Color animationColor = ColorExtension::Red;
        Settings animation;
    };

    UIImageColorAnimator() : UIImageColorAnimator(SceneSettings{}) {}
    explicit UIImageColorAnimator(const SceneSettings& settings);

private:
    bool CaptureSource() override;
    void AppendCycle(Sequence& sequence) override;
    void AppendReset(Sequence& sequence) override;

    Image* _image = nullptr;
    Color _sourceColor;
    Color _animationColor;
};
