#pragma once

#include "game/world/JoystickController.h"

#include <vector>

class RectTransform;
class Text;

// Builds an on-screen joystick in the game's look: the ring within which a drag keeps control, the
// base, the knob, and arrows round the base for the directions its shape reads. Sizes are canvas
// units of the portrait reference canvas.
class JoystickBuilder {
public:
    static constexpr float BaseSize = 280.0f;
    static constexpr float InputSize = 420.0f;
    static constexpr float KnobSize = 120.0f;
    static constexpr float KnobTravel = 160.0f;

    struct Arrow {
        JoystickController::JoystickDirection direction;
        Text* text;
    };
    struct Joystick {
        JoystickController* controller;
        RectTransform* ring;  // place the joystick through this
        std::vector<Arrow> arrows;
    };

    // The settings' type and touch rules are kept; the sizes and the knob are the builder's.
    // opacity < 1 lets the game show through the ring and the base.
    static Joystick build(RectTransform& parent, JoystickController::SceneSettings settings, float opacity = 1.0f);

private:
    static std::vector<Arrow> arrows(RectTransform& base, JoystickController::JoystickType type, float opacity);
};
