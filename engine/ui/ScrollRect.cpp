/*
 * Moves a content rect under a viewport in response to drags, the wheel and a per-frame tick.
 * Edges are tested in the viewport's local space, where offsetFor gives the correction that closes
 * a gap and its callers decide how much of it to apply. A drag records its start in onDragBegin
 * and places the content from there in onDragMove, while lateTick samples the speed. Once
 * _dragging is cleared, lateTick spends that speed or springs the content back.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollDragHandler.h"

#include <algorithm>
#include <cmath>

namespace {

float& axisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float axisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overStretching` past the edge of a view of `viewSize` actually goes:
// ever less, never more than the view.
float rubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f)
        return 0.0f;
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // A pull of 100 in a view of 400 gives 1 - 1 / 1.1375, about 0.12, so the content goes about
    // 48.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

}  // namespace

RectTransform& ScrollRect::viewport()
{
    return _viewport ? *_viewport : rectTransform();
}

template <class F> void ScrollRect::forward(F&& f)
{
    const auto& components = sceneObject().components();
    // The cast gives null for components that are not handlers. Going by index and reading the
    // size afresh keeps the walk valid if a handler adds a component.
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* h = dynamic_cast<ScrollDragHandler*>(components[i].get()); h && components[i]->isActiveAndEnabled())
            f(*h);
}

bool ScrollRect::localCursor(Vector2 screenPoint, Vector2& local)
{
    return viewport().screenPointToLocalPoint(screenPoint, local);
}

ScrollRect::Bounds ScrollRect::viewBounds()
{
    const Rect r = viewport().rect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

// Takes the content's four corners through world space into the viewport's, so scaling and nesting
// are accounted for. Without a content it equals the view, and normalizedPosition then reads zero.
ScrollRect::Bounds ScrollRect::contentBounds()
{
    if (!_content)
        return viewBounds();
    Vector3 corners[4];
    _content->worldCorners(corners);
    const Transform& view = viewport().transform();
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector3& c : corners) {
        const Vector3 p = view.inverseTransformPoint(c);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled it, around its pivot.
    const Bounds v = viewBounds();
    const Vector2 pivot = _content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float missing = (axisOf(v.max, axis) - axisOf(v.min, axis)) - (axisOf(b.max, axis) - axisOf(b.min, axis));
        // A list 100 high with its pivot at the top (y = 1) in a view 400 high misses 300: min
        // drops by 300 and max stays, so the edge tests hold the list against the top.
        if (missing > 0.0f) {
            axisOf(b.min, axis) -= missing * axisOf(pivot, axis);
            axisOf(b.max, axis) += missing * (1.0f - axisOf(pivot, axis));
        }
    }
    return b;
}

// Tells what to add to a move of `delta` so that no gap opens at a view edge. With a view of
// 0..400 and content of -600..400, a delta of -50 on y leaves the top at 350, so the offset is
// +50.
Vector2 ScrollRect::offsetFor(Vector2 delta)
{
    Vector2 offset{};
    if (_movementType == MovementType::Unrestricted || !_content)
        return offset;
    const Bounds v = viewBounds();
    Bounds c = contentBounds();
    c.min += delta;
    c.max += delta;
    // Bounds come through world space and back; ignore the rounding that picks up.
    constexpr float slack = 0.01f;
    if (_horizontal) {
        if (c.min.x > v.min.x + slack)
            offset.x = v.min.x - c.min.x;
        else if (c.max.x < v.max.x - slack)
            offset.x = v.max.x - c.max.x;
    }
    if (_vertical) {
        if (c.max.y < v.max.y - slack)
            offset.y = v.max.y - c.max.y;
        else if (c.min.y > v.min.y + slack)
            offset.y = v.min.y - c.min.y;
    }
    return offset;
}

// Drags, wheel and tick all move the content through here: a locked axis keeps its present value,
// and an unchanged position returns early so that listeners hear only real moves.
void ScrollRect::setContentPosition(Vector2 position)
{
    if (!_content)
        return;
    const Vector2 current = _content->anchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    if (position == current)
        return;
    _content->setAnchoredPosition(position);
    _onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::onDragBegin(const PointerEvent& event)
{
    // From where the press began, so the content follows the finger without losing the threshold.
    if (!_content || !localCursor(event.pressPosition, _pointerStart))
        return;
    _contentStart = _content->anchoredPosition();
    _previousPosition = _contentStart;
    _velocity = {};
    _dragging = true;
    forward([&](ScrollDragHandler& h) { h.onDragBegin(event); });
}

void ScrollRect::onDragMove(const PointerEvent& event)
{
    Vector2 local;
    if (!_dragging || !_content || !localCursor(event.position, local))
        return;
    // Measured from the start of the drag rather than added up move by move, so clamping or rubber
    // on one move does not carry over into the next.
    Vector2 position = _contentStart + (local - _pointerStart);
    const Vector2 offset = offsetFor(position - _content->anchoredPosition());
    position += offset;
    // The offset has put the content on its edge; subtracting a shortened copy lets it out again.
    // Pulled 100 past the edge of a 400 view, it ends about 48 outside.
    if (_movementType == MovementType::Elastic) {
        const Bounds v = viewBounds();
        if (offset.x != 0.0f)
            position.x -= rubberDelta(offset.x, v.max.x - v.min.x);
        if (offset.y != 0.0f)
            position.y -= rubberDelta(offset.y, v.max.y - v.min.y);
    }
    setContentPosition(position);
    forward([&](ScrollDragHandler& h) { h.onDragMove(event); });
}

void ScrollRect::onDragEnd(const PointerEvent& event)
{
    if (!_dragging)
        return;
    _dragging = false;
    forward([&](ScrollDragHandler& h) { h.onDragEnd(event); });
}

void ScrollRect::onScrollWheel(Vector2 delta)
{
    if (!_content || _dragging)
        return;
    // Wheel away from the user shows what is above: the content moves down. A list that scrolls
    // one way only takes either wheel axis.
    Vector2 move{delta.x, -delta.y};
    if (_vertical && !_horizontal) {
        // The stronger axis wins. One notch away from the user gives -1, which at a sensitivity of
        // 60 moves the content down 60 units.
        move = {0.0f, std::fabs(delta.x) > std::fabs(delta.y) ? delta.x : -delta.y};
    } else if (_horizontal && !_vertical) {
        move = {std::fabs(delta.y) > std::fabs(delta.x) ? delta.y : delta.x, 0.0f};
    }
    Vector2 position = _content->anchoredPosition() + move * _scrollSensitivity;
    if (_movementType != MovementType::Unrestricted)
        position += offsetFor(position - _content->anchoredPosition());
    _velocity = {};
    setContentPosition(position);
}

void ScrollRect::onDeactivate()
{
    _dragging = false;
    _velocity = {};
}

void ScrollRect::lateTick()
{
    if (!_content)
        return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f)
        return;
    const Vector2 current = _content->anchoredPosition();
    if (!_dragging) {
        const Vector2 offset = offsetFor({});
        if (offset != Vector2{} || _velocity != Vector2{}) {
            Vector2 position = current;
            for (int axis = 0; axis < 2; ++axis) {
                float& v = axisOf(_velocity, axis);
                if (_movementType == MovementType::Elastic && axisOf(offset, axis) != 0.0f) {
                    const float from = axisOf(current, axis);
                    axisOf(position, axis) = smoothDamp(from, from + axisOf(offset, axis), v, _elasticity, dt);
                    if (std::fabs(v) < 1.0f)
                        v = 0.0f;
                } else if (_inertia) {
                    // Raising the rate to dt makes the slowdown independent of frame rate: at
                    // 0.135, a speed of 1000 is about 967 after 1/60 s and 135 after a full
                    // second.
                    v *= std::pow(_decelerationRate, dt);
                    if (std::fabs(v) < 1.0f)
                        v = 0.0f;
                    axisOf(position, axis) += v * dt;
                } else {
                    v = 0.0f;
                }
            }
            if (_movementType == MovementType::Clamped)
                position += offsetFor(position - current);
            setContentPosition(position);
        }
    } else if (_inertia) {
        const Vector2 newVelocity = (current - _previousPosition) / dt;
        // At 60 frames a second this goes a sixth of the way each frame, so one jerky frame does
        // not set the fling speed, and a finger that rests before release lets it die down.
        _velocity = Vector2::lerp(_velocity, newVelocity, std::min(dt * 10.0f, 1.0f));
    }
    if (!_horizontal)
        _velocity.x = 0.0f;
    if (!_vertical)
        _velocity.y = 0.0f;
    _previousPosition = _content->anchoredPosition();
}

Vector2 ScrollRect::normalizedPosition()
{
    const Bounds v = viewBounds();
    const Bounds c = contentBounds();
    Vector2 result{};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (axisOf(c.max, axis) - axisOf(c.min, axis)) - (axisOf(v.max, axis) - axisOf(v.min, axis));
        const float shown = axisOf(v.min, axis) - axisOf(c.min, axis);
        // With a view of 0..400 and content of -600..400, 600 is hidden and all of it lies below:
        // 1, the top. With nothing hidden there is no ratio, so the answer is one of the ends.
        axisOf(result, axis) = hidden > 1e-4f ? shown / hidden : (shown > 0.0f ? 1.0f : 0.0f);
    }
    return result;
}

// The inverse of normalizedPosition for one axis: with 600 hidden, 0.5 wants the content's lower
// edge 300 below the view's. It writes the position directly, so a locked axis moves too, and it
// stops any inertia that would carry the content on.
void ScrollRect::setNormalized(int axis, float value)
{
    if (!_content)
        return;
    const Bounds v = viewBounds();
    const Bounds c = contentBounds();
    const float hidden = (axisOf(c.max, axis) - axisOf(c.min, axis)) - (axisOf(v.max, axis) - axisOf(v.min, axis));
    const float wantedMin = axisOf(v.min, axis) - value * hidden;
    Vector2 position = _content->anchoredPosition();
    axisOf(position, axis) += wantedMin - axisOf(c.min, axis);
    if (std::fabs(axisOf(position, axis) - axisOf(_content->anchoredPosition(), axis)) > 0.01f) {
        _content->setAnchoredPosition(position);
        _velocity = {};
        _onValueChanged.invoke(normalizedPosition());
    }
}

void ScrollRect::setNormalizedPosition(Vector2 position)
{
    setNormalized(0, position.x);
    setNormalized(1, position.y);
}

void ScrollRect::setHorizontalNormalizedPosition(float value)
{
    setNormalized(0, value);
}

void ScrollRect::setVerticalNormalizedPosition(float value)
{
    setNormalized(1, value);
}

// Steps a damped spring toward the target, keeping its speed in `velocity` between calls. From 100
// at rest to 0, with a smooth time of 0.1 and a step of 1/60 s, it returns about 95.6.
float ScrollRect::smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // An output beyond the target would swing back on the next step, so land on the target and
    // drop the speed.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}
