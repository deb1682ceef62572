#pragma once

#include "engine/core/EngineModule.h"
#include "engine/math/Vector2.h"

#include <optional>

class RectTransform;
class SceneObject;
class UIBehaviour;

// Routes the primary pointer (mouse or first finger, as Input reports it) to the UI: the top-most
// raycast target under the pointer across all canvases decides, and each kind of event goes to the
// nearest object at or above it that handles that kind (press, release, click, drag, wheel,
// selection).
// Every active, enabled handler on that object gets the event.
//
// The host calls processInput() right after feeding Input for a frame, before the frame's logic,
// so widgets have reacted before components tick. When nobody calls it, the first module hook of
// the frame does, so the UI still works.
class EventSystem final : public EngineModule {
public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current() { return _current; }

    void processInput();
    // Whether the pointer is over a raycast target of any canvas (the player ignores such taps).
    bool isPointerOverUI() const;
    // The top-most raycast target under a screen point, across canvases, or null.
    UIBehaviour* raycast(Vector2 screenPoint) const;
    // A screen point where a tap reaches the rect: the top-most target there is its object or one
    // of its children. The centre when it is such a point, else the first of a grid over the part
    // of the rect on the screen; nullopt when no part of it is on the screen uncovered.
    std::optional<Vector2> reachablePoint(const RectTransform& rect) const;

    SceneObject* selected() const { return _selected; }
    void setSelected(SceneObject* object);

    // How far (screen pixels) a press must move before it becomes a drag.
    float dragThreshold() const { return _dragThreshold; }
    void setDragThreshold(float pixels) { _dragThreshold = pixels; }
    bool isDragging() const { return _dragging; }

    void fixedStep(float step) override;
    void afterRoutines() override;
    void endFrame() override;
    void onObjectDestroyed(SceneObject& object) override;

private:
    UIBehaviour* hitUnderPointer() const;
    void press(Vector2 position, UIBehaviour* hit);
    void move(Vector2 position);
    void release(Vector2 position);
    void cancelPress();
    void clearPress();

    static inline EventSystem* _current = nullptr;

    SceneObject* _pressObject = nullptr;
    SceneObject* _dragObject = nullptr;
    SceneObject* _selected = nullptr;
    Vector2 _pressPosition{};
    Vector2 _lastPosition{};
    float _dragThreshold = 10.0f;
    bool _pressing = false;
    bool _dragging = false;
    bool _eligibleForClick = false;
    // The raycast under the pointer, made at most once a frame and only when asked for.
    mutable UIBehaviour* _hitUnderPointer = nullptr;
    mutable bool _hitKnown = false;
    bool _processedThisFrame = false;
};
