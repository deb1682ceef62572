#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vector2.h"

class RectTransform;
class RunScreens;

// An on-screen virtual joystick: a base on a UI canvas and a knob that follows the controlling touch
// (or the mouse, where there are no touches) within a radius. It turns that point into two axes of
// -1 .. 1 and, for the pad shapes, into one of eight directions. Radii are canvas units; the base's
// position and the touches are screen pixels. Nothing in the game reads it yet: it is an input
// ready for use.
class JoystickController : public Component, public Singleton<JoystickController> {
public:
    enum class JoystickType {
        Basic = 0,
        BasicBoundless = 1,
        Horizontal = 2,
        HorizontalBoundless = 3,
        Vertical = 4,
        VerticalBoundless = 5,
        DPad = 6,
        DPadBoundless = 7,
        XPad = 8,
        XPadBoundless = 9,
        DPadAndXPad = 10,
        DPadAndXpadBoundless = 11,
    };
    enum class JoystickDirection {
        None = 0,
        Up = 1,
        Down = 2,
        Left = 3,
        Right = 4,
        DiagonalUpRight = 5,
        DiagonalUpLeft = 6,
        DiagonalDownRight = 7,
        DiagonalDownLeft = 8,
    };

    // The axes a diagonal writes; the direction compares against exactly this value.
    static constexpr float DiagonalAxis = 0.7f;
    // Both axes above this in size make DPadAndXPad diagonal.
    static constexpr float DiagonalThreshold = 0.2f;

    // Scene data. The object carries the base's rect; the knob is usually its child.
    struct SceneSettings {
        JoystickType joystickType = JoystickType::Basic;
        // A touch that already controls the joystick keeps control at any distance.
        bool boundlessJoystick = false;
        // Control can only be taken by a touch that starts within the base.
        bool restrictInputStartToBase = false;
        // Sizes in canvas units; half of each, scaled to pixels, is its radius.
        float baseRadius = 3.0f;
        float inputRadius = 3.0f;
        float knobMovementRadius = 3.0f;
        RectTransform* joystickKnobRect = nullptr;
        // Optional: moved to the controlling point every frame.
        RectTransform* debugTouchLocationRect = nullptr;
        // The joystick works only while the game screen is on top; without screens (the UI
        // gallery), always.
        const RunScreens* runScreens = nullptr;
        // False for a joystick shown beside the one (the UI gallery's): it neither takes nor
        // checks Instance.
        bool singleInstance = true;
    };

    explicit JoystickController(const SceneSettings& settings);

    static const char* DirectionName(JoystickDirection direction);

    void onCreate() override;
    void onBegin() override;
    void tick() override;

    // The axis while a touch controls the joystick and it is enabled, else 0.
    float GetXAxis() const;
    float GetYAxis() const;
    bool HasInput() const;
    JoystickDirection GetJoystickDirection() const { return _joystickDirection; }

    void EnableJoystick() { _joystickEnabled = true; }
    void DisableJoystick();
    // Not controlled, the knob back on the base, both axes 0.
    void ResetJoystick();

    // The shaping steps, on XAxis and YAxis.
    void LinearMovement();
    void DiagonalMovement();
    JoystickDirection CurrentJoystickDirection() const;

    float XAxis = 0.0f;
    float YAxis = 0.0f;

private:
    // The point that may control the joystick this frame and its distance from the base; false
    // when the mouse is not pressed in a way that could.
    bool findControllingPoint(Vector2 basePosition, Vector2& point, float& distance) const;
    float controlLimit() const;
    void applyShape();
    bool isPadShape() const;
    // The pixel radii follow the canvas's scale, so a resized window keeps the joystick's feel.
    void updatePixelRadii();
    Vector2 basePosition() const;
    void placeKnob(Vector2 basePosition);
    void publishState();

    JoystickType _joystickType;
    bool _boundlessJoystick;
    bool _restrictInputStartToBase;
    float _baseRadius;
    float _inputRadius;
    float _knobMovementRadius;
    RectTransform* _joystickKnobRect;
    RectTransform* _debugTouchLocationRect;
    const RunScreens* _runScreens;
    bool _singleInstance;

    bool _playerIsTouchingJoystick = false;
    JoystickDirection _joystickDirection = JoystickDirection::None;
    RectTransform* _rect = nullptr;
    float _canvasScaleFactor = 1.0f;
    float _baseRadiusInPixels = 0.0f;
    float _inputRadiusInPixels = 0.0f;
    float _knobMovementRadiusInPixels = 0.0f;
    float _distanceBetweenTouchAndJoystick = 0.0f;
    bool _joystickEnabled = true;
};
