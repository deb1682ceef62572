/*
 * Turns a touch or the mouse into two axes, a named direction and a knob position. Each tick
 * refreshes the pixel radii, picks a controlling point, checks it against the current limit,
 * derives raw axes and then shapes them for the joystick type. The knob and the direction are
 * taken from the shaped axes, so shaping has to come before both. Whether the joystick is already
 * held is remembered between ticks and decides which touches are eligible and how far they may be.
 */
#include "game/world/JoystickController.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/world/RunScreens.h"

#include <cmath>
#include <limits>

namespace {

constexpr const char* DirectionNames[] = {
    "None", "Up", "Down", "Left", "Right", "DiagonalUpRight", "DiagonalUpLeft", "DiagonalDownRight", "DiagonalDownLeft",
};

// Has no zero result: 0 counts as negative, so a shaped axis always gets a definite side.
float sign(float value) { return value > 0.0f ? 1.0f : -1.0f; }

}  // namespace

JoystickController::JoystickController(const SceneSettings& settings)
    : _joystickType(settings.joystickType),
      _boundlessJoystick(settings.boundlessJoystick),
      _restrictInputStartToBase(settings.restrictInputStartToBase),
      _baseRadius(settings.baseRadius),
      _inputRadius(settings.inputRadius),
      _knobMovementRadius(settings.knobMovementRadius),
      _joystickKnobRect(settings.joystickKnobRect),
      _debugTouchLocationRect(settings.debugTouchLocationRect),
      _runScreens(settings.runScreens),
      _singleInstance(settings.singleInstance)
{
}

const char* JoystickController::DirectionName(JoystickDirection direction)
{
    // A negative value wraps to a huge index here, so the one upper bound check covers both ends.
    const auto index = static_cast<size_t>(direction);
    return index < std::size(DirectionNames) ? DirectionNames[index] : "None";
}

void JoystickController::onCreate()
{
    if (_singleInstance) {
        if (!claimInstance())
            return;
        // The state names are fixed, so only the joystick that holds the instance publishes under
        // them.
        publishState();
    }
    _rect = getComponent<RectTransform>();
}

void JoystickController::onBegin()
{
    // The canvas lays itself out after the ticks; the first tick already needs its scale and places.
    if (Canvas* canvas = _rect ? _rect->canvas() : nullptr)
        canvas->refresh();
    // Has to follow the refresh, because the radii are computed from the canvas's scale factor.
    updatePixelRadii();
}

void JoystickController::tick()
{
    if (!_joystickEnabled || !_rect || (_runScreens && !_runScreens->GameScreenActive()))
        return;
    updatePixelRadii();
    const Vector2 base = basePosition();
    Vector2 point;
    // False comes only from the mouse branch, when it is not pressed suitably; touches report
    // failure through the distance instead.
    if (!findControllingPoint(base, point, _distanceBetweenTouchAndJoystick)) {
        ResetJoystick();
        return;
    }
    if (_debugTouchLocationRect) {
        const Vector3 at = _debugTouchLocationRect->transform().position();
        _debugTouchLocationRect->transform().setPosition({point.x, point.y, at.z});
    }
    if (_distanceBetweenTouchAndJoystick > controlLimit()) {
        ResetJoystick();
        return;
    }
    _playerIsTouchingJoystick = true;
    const Vector2 d = point - base;
    const float length = d.length();
    // Within the knob radius the axes grow evenly with the offset; beyond it only the direction
    // counts. With a radius of 150 pixels, an offset of (75, 0) gives (0.5, 0), and (300, 400) on
    // a boundless joystick gives (0.6, 0.8).
    if (_distanceBetweenTouchAndJoystick <= _knobMovementRadiusInPixels && _knobMovementRadiusInPixels > 0.0f) {
        XAxis = d.x / _knobMovementRadiusInPixels;
        YAxis = d.y / _knobMovementRadiusInPixels;
    } else if (length > 0.0f) {
        XAxis = d.x / length;
        YAxis = d.y / length;
    } else {
        // Only with a knob radius of 0: a point on the base has no direction.
        XAxis = YAxis = 0.0f;
    }
    applyShape();
    placeKnob(base);
    _joystickDirection = CurrentJoystickDirection();
}

bool JoystickController::findControllingPoint(Vector2 base, Vector2& point, float& distance) const
{
    // Until control is taken, a restricted joystick accepts only a press that begins this frame,
    // so a finger sliding onto the base does not grab it.
    const bool waitingForStart = _restrictInputStartToBase && !_playerIsTouchingJoystick;
    const int touches = Input::touchCount();
    if (touches == 0) {
        // The mouse: while it is held, or only as it goes down while waiting for a start on the base.
        const bool pressed = waitingForStart ? Input::getPointerDown() : Input::getPointer() || Input::getPointerDown();
        if (!pressed)
            return false;
        point = Input::pointerPosition();
        distance = Vector2::distance(base, point);
        return true;
    }
    // With no eligible touch the distance is beyond every limit.
    distance = std::numeric_limits<float>::max();
    point = {};
    // The nearest eligible touch wins, and the earlier one on a tie. No finger is remembered, so
    // control can pass to another touch that comes closer to the base.
    for (int i = 0; i < touches; ++i) {
        const Input::Touch& touch = Input::touch(i);
        if (waitingForStart && touch.phase != Input::TouchPhase::Began)
            continue;
        const float d = Vector2::distance(base, touch.position);
        if (d < distance) {
            distance = d;
            point = touch.position;
        }
    }
    return true;
}

float JoystickController::controlLimit() const
{
    // Tested before the boundless flag: even a boundless joystick must first be taken within its
    // base if starts are restricted.
    if (_restrictInputStartToBase && !_playerIsTouchingJoystick)
        return _baseRadiusInPixels;
    if (_boundlessJoystick)
        return std::numeric_limits<float>::infinity();
    return _inputRadiusInPixels;
}

// The boundless types shape the axes exactly like their plain counterparts; the distance limit
// comes from the separate flag.
void JoystickController::applyShape()
{
    switch (_joystickType) {
    case JoystickType::DPad:
    case JoystickType::DPadBoundless:
        LinearMovement();
        break;
    case JoystickType::DPadAndXPad:
    case JoystickType::DPadAndXpadBoundless:
        // Raw axes of (0.9, 0.3) pass on both sides and become (0.7, 0.7), while (0.98, 0.1) falls
        // to the linear branch and becomes (1, 0).
        if (std::abs(XAxis) > DiagonalThreshold && std::abs(YAxis) > DiagonalThreshold)
            DiagonalMovement();
        else
            LinearMovement();
        break;
    case JoystickType::XPad:
    case JoystickType::XPadBoundless:
        DiagonalMovement();
        break;
    case JoystickType::Vertical:
    case JoystickType::VerticalBoundless:
        XAxis = 0.0f;
        break;
    case JoystickType::Horizontal:
    case JoystickType::HorizontalBoundless:
        YAxis = 0.0f;
        break;
    case JoystickType::Basic:
    case JoystickType::BasicBoundless:
        break;
    }
}

void JoystickController::LinearMovement()
{
    // An exact centre reads as down.
    if (std::abs(XAxis) > std::abs(YAxis)) {
        YAxis = 0.0f;
        XAxis = sign(XAxis);
    } else {
        // Equal sizes end up here as well, so (0.5, 0.5) becomes (0, 1).
        XAxis = 0.0f;
        YAxis = sign(YAxis);
    }
}

// Discards the strength and keeps only the quadrant. An axis at 0 counts as negative, so an exact
// centre becomes (-0.7, -0.7).
void JoystickController::DiagonalMovement()
{
    XAxis = sign(XAxis) * DiagonalAxis;
    YAxis = sign(YAxis) * DiagonalAxis;
}

bool JoystickController::isPadShape() const
{
    // Relies on the enum's numbering: the pad shapes start at DPad, so a new type without
    // directions has to be numbered below it.
    return static_cast<int>(_joystickType) >= static_cast<int>(JoystickType::DPad);
}

JoystickController::JoystickDirection JoystickController::CurrentJoystickDirection() const
{
    // The other shapes can also reach exactly 1 on an axis, which would otherwise be reported as a
    // direction.
    if (!isPadShape())
        return JoystickDirection::None;
    // Exact comparisons: the shaping steps wrote these very values.
    if (XAxis == 1.0f)
        return JoystickDirection::Right;
    if (XAxis == -1.0f)
        return JoystickDirection::Left;
    if (YAxis == 1.0f)
        return JoystickDirection::Up;
    if (YAxis == -1.0f)
        return JoystickDirection::Down;
    if (XAxis == DiagonalAxis && YAxis == DiagonalAxis)
        return JoystickDirection::DiagonalUpRight;
    if (XAxis == DiagonalAxis && YAxis == -DiagonalAxis)
        return JoystickDirection::DiagonalDownRight;
    if (XAxis == -DiagonalAxis && YAxis == DiagonalAxis)
        return JoystickDirection::DiagonalUpLeft;
    if (XAxis == -DiagonalAxis && YAxis == -DiagonalAxis)
        return JoystickDirection::DiagonalDownLeft;
    return JoystickDirection::None;
}

// Callers who read XAxis or YAxis directly bypass this check for control and the enabled flag.
float JoystickController::GetXAxis() const { return HasInput() ? XAxis : 0.0f; }
float JoystickController::GetYAxis() const { return HasInput() ? YAxis : 0.0f; }
bool JoystickController::HasInput() const { return _joystickEnabled && _playerIsTouchingJoystick; }

void JoystickController::DisableJoystick()
{
    // tick does nothing while disabled, so the knob and axes have to be reset here.
    ResetJoystick();
    _joystickEnabled = false;
}

void JoystickController::ResetJoystick()
{
    _playerIsTouchingJoystick = false;
    XAxis = YAxis = 0.0f;
    // basePosition dereferences the rect, which is null until onCreate has found it.
    if (_rect)
        placeKnob(basePosition());
}

void JoystickController::updatePixelRadii()
{
    const Canvas* canvas = _rect ? _rect->canvas() : nullptr;
    _canvasScaleFactor = canvas ? canvas->scaleFactor() : 1.0f;
    // The setting is a full width, hence the half: 3 units at a scale of 100 give a radius of 150
    // pixels. Without a canvas the scale is 1.
    _baseRadiusInPixels = _baseRadius * _canvasScaleFactor * 0.5f;
    _inputRadiusInPixels = _inputRadius * _canvasScaleFactor * 0.5f;
    _knobMovementRadiusInPixels = _knobMovementRadius * _canvasScaleFactor * 0.5f;
}

Vector2 JoystickController::basePosition() const
{
    const Vector3 p = _rect->transform().position();
    return {p.x, p.y};
}

void JoystickController::placeKnob(Vector2 base)
{
    if (!_joystickKnobRect)
        return;
    Transform& knob = _joystickKnobRect->transform();
    const Vector3 now = knob.position();
    const float radius = _knobMovementRadiusInPixels;
    // Uses the axes as they stand, so after a reset the knob lands on the base; its depth is kept.
    const Vector3 next{base.x + XAxis * radius, base.y + YAxis * radius, now.z};
    // A knob left alone stays untouched, so its canvas has nothing to lay out again.
    if (next != now)
        knob.setPosition(next);
}

void JoystickController::publishState()
{
    StateRegistry& state = Engine::instance()->state();
    state.publish("joystick.x", this, [this] { return GetXAxis(); });
    state.publish("joystick.y", this, [this] { return GetYAxis(); });
    state.publish("joystick.direction", this, [this] { return DirectionName(_joystickDirection); });
    state.publish("joystick.hasInput", this, [this] { return HasInput(); });
}
