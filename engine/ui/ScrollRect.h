#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/ScrollWheelHandler.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

class RectTransform;

// A scroll view: dragging moves the content inside the viewport (this object's rect unless another
// is set) along the enabled axes. Released, the content keeps its velocity and slows down
// (inertia, on unscaled time), and an elastic view springs back when the content was pulled past
// its edges. The drags are forwarded, after the content moved, to every ScrollDragHandler on this
// object. The mouse wheel scrolls it too. Disabled, the view takes no drags and stands still.
class ScrollRect final : public UIBehaviour, public DragHandler, public ScrollWheelHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return _content; }
    void setContent(RectTransform* content) { _content = content; }
    RectTransform& viewport();
    void setViewport(RectTransform* viewport) { _viewport = viewport; }
    bool horizontal() const { return _horizontal; }
    void setHorizontal(bool on) { _horizontal = on; }
    bool vertical() const { return _vertical; }
    void setVertical(bool on) { _vertical = on; }
    MovementType movementType() const { return _movementType; }
    void setMovementType(MovementType type) { _movementType = type; }
    float elasticity() const { return _elasticity; }
    void setElasticity(float seconds) { _elasticity = seconds; }
    bool inertia() const { return _inertia; }
    void setInertia(bool on) { _inertia = on; }
    // The share of velocity left after one second.
    float decelerationRate() const { return _decelerationRate; }
    void setDecelerationRate(float rate) { _decelerationRate = rate; }
    // Canvas units per wheel notch.
    float scrollSensitivity() const { return _scrollSensitivity; }
    void setScrollSensitivity(float units) { _scrollSensitivity = units; }

    Vector2 velocity() const { return _velocity; }
    void setVelocity(Vector2 velocity) { _velocity = velocity; }
    void stopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }

    // 0..1 per axis: (0, 0) shows the content's lower-left end, (0, 1) its top (a list's start).
    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float value);
    // Runs with the normalized position whenever the content moves.
    UIEvent<Vector2>& onValueChanged() { return _onValueChanged; }

    void onDragBegin(const PointerEvent& event) override;
    void onDragMove(const PointerEvent& event) override;
    void onDragEnd(const PointerEvent& event) override;
    void onScrollWheel(Vector2 delta) override;
    void lateTick() override;
    void onDeactivate() override;

    static float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
    };
    Bounds viewBounds();
    Bounds contentBounds();
    Vector2 offsetFor(Vector2 delta);
    void setContentPosition(Vector2 position);
    void setNormalized(int axis, float value);
    bool localCursor(Vector2 screenPoint, Vector2& local);
    template <class F> void forward(F&& f);

    RectTransform* _content = nullptr;
    RectTransform* _viewport = nullptr;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 60.0f;

    Vector2 _velocity{};
    Vector2 _pointerStart{};
    Vector2 _contentStart{};
    Vector2 _previousPosition{};
    bool _dragging = false;
    UIEvent<Vector2> _onValueChanged;
};
