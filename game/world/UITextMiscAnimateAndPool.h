#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class RectTransform;
class Text;

// Drifts a floating text upward while it grows a little and fades out, then hands it back to the
// Text pool. Runs on game time, so a paused game holds it.
class UITextMiscAnimateAndPool : public Component {
public:
    enum class AnimationType { PositionToUp, PositionToRandomUp };

    static constexpr float Rise = 30.0f;

    void StartAnimationAndPool(AnimationType animationType);
    void StopAnimation();
    AnimationType animation() const { return _animation; }
    bool animating() const { return _routine.valid(); }

    void onCreate() override;

private:
    Routine Animate();

    RectTransform* _rect = nullptr;
    Text* _text = nullptr;
    AnimationType _animation = AnimationType::PositionToUp;
    RoutineHandle _routine;
};
