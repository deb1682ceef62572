#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;

// A behaviour attached to a scene object. The engine calls the hooks below; all are no-ops here.
//
// One frame, in this order (the host around Engine::runFrame):
//  1. input: the window's events or the script's actions, then the UI's pointer handlers (a button's
//     click runs here, before any tick);
//  2. fixed physics steps, only while the time scale is above 0: as many steps of
//     Time::fixedDeltaTime() as the frame's scaled time allows (at most 4 by default), each one
//     physicsStep on every component, the Box2D step, then the overlap and contact hooks it caused;
//  3. onBegin of the components that are live and have not begun;
//  4. tick; 5. routines resume and delayed calls fire; 6. tweens advance; 7. lateTick;
//  8. objects destroyed during the frame go (onDestroy); 9. a scene load asked for during the frame
//     happens; then the host draws the world, then the UI.
// onBegin, physicsStep, tick and lateTick run in the order the components were added, and only for
// live ones (enabled, on an object active in the hierarchy: the last of onActivate and onDeactivate
// it heard was onActivate); a component added during a pass waits for the next one.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& sceneObject() const { return *_sceneObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    // Routines run on the engine's frame loop and end with this object's deactivation or destruction.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();
    // Calls method after a delay in scaled seconds, unless this component is destroyed first.
    template <class C> void invoke(void (C::*method)(), float delaySeconds)
    {
        static_assert(std::is_base_of_v<Component, C>);
        // Called on this very object, whose class has the method: the base-class member pointer is sound.
        scheduleInvoke(static_cast<void (Component::*)()>(method), delaySeconds);
    }
    void cancelInvoke();

    // Lifecycle hooks.

    // Once, when the component is added, active object or not: the object, its parents and the
    // components added before it exist. Inside a batch (a scene builder, a template's instance) it
    // waits for the batch's end, where every onCreate runs in the order of adding, before any
    // onActivate: the whole tree is there, so a component may look up its children and siblings.
    // Outside a batch only the components added before it have run theirs.
    virtual void onCreate() {}
    // Once, at step 3 of the first frame that finds the component live, before its first tick: every
    // component of the scene has run onCreate, and the live ones added before it have begun. Runs
    // whatever the time scale. Collider hooks can come earlier, in step 2 of that frame, when the
    // object was made or activated since the last one (a pooled object taken out in a tick).
    virtual void onBegin() {}
    // Whenever the component becomes live, at once: after onCreate when added to an active object (in
    // a batch, after all the batch's onCreate), when its object or a parent is activated, or when it
    // is enabled. A pooled object hears it each time it leaves its pool.
    virtual void onActivate() {}
    // Whenever it stops being live, at once: its object or a parent deactivated or destroyed, or the
    // component disabled. Its routines have already been stopped when its object goes inactive.
    virtual void onDeactivate() {}
    // Every frame at step 4, for begun live components, also while the time scale is 0:
    // Time::deltaTime() is scaled (0 while paused), Time::unscaledDeltaTime() is not.
    virtual void tick() {}
    // Every frame at step 7, after every tick, the routines and the tweens of the frame; same rules as tick.
    virtual void lateTick() {}
    // Each fixed step, before Box2D moves the bodies: 0 to 4 times a frame and never while the time
    // scale is 0, for begun live components. Time::fixedDeltaTime() is the step in scaled seconds.
    virtual void physicsStep() {}
    // After the Box2D step in which a pair with a trigger started or stopped touching, to the live
    // components of the collider's object, then of its body's object when that is another one (so a
    // body's object hears about all of its colliders). The end also comes when either collider is
    // disabled or its object deactivated (with the next step's hooks) or destroyed (at once). Once a
    // collider has left the simulation, the begin and stay events of the step that still name it are
    // dropped, and an end goes only to those who heard the begin. A hook may disable, deactivate or
    // destroy anything.
    virtual void onOverlapBegin(Collider2D&) {}
    virtual void onOverlapEnd(Collider2D&) {}
    // The same for solid pairs: begin on the step they first touch, stay on every later step they
    // still touch; there is no end. The normal points from the other collider towards this one.
    virtual void onContactBegin(const Collision2D&) {}
    virtual void onContactStay(const Collision2D&) {}
    // When the application goes to the background (true) or comes back (false), once per change,
    // at step 1 with the window's events; to live components, begun or not.
    virtual void onAppPause(bool /*paused*/) {}
    // When Engine::settingsChanged() says that settings of the scene's components were edited (an
    // authoring tool's call; code that edits them calls it here), to live components, begun or not.
    virtual void onSettingsChanged() {}
    // Once, before the component is freed: at step 8 of the frame its object was destroyed in (or
    // at once when a scene load clears the scene or the component alone is removed), after
    // onDeactivate. An object's components hear it before its children's do; the objects still
    // exist, and every pointer to them must be dropped here.
    virtual void onDestroy() {}

    // The per-frame hooks a class declares, as bits: the scene's walks visit only those components.
    enum Hook : std::uint8_t { TickHook = 1, LateTickHook = 2, PhysicsStepHook = 4 };
    template <class T> static constexpr std::uint8_t hooksOf();

private:
    friend class SceneObject;
    friend class Scene;
    void scheduleInvoke(void (Component::*method)(), float delaySeconds);

    SceneObject* _sceneObject = nullptr;
    size_t _sceneSlot = 0;  // place in the scene's component list
    std::uint64_t _serial = 0;  // creation order in the scene
    std::uint8_t _hooks = TickHook | LateTickHook | PhysicsStepHook;
    bool _enabled = true;
    bool _created = false;
    bool _begun = false;
    bool _live = false;  // active-and-enabled as last notified through onActivate/onDeactivate
};

// A hook counts as declared when the member named so is not Component's own no-op, or is out of
// reach here (only a non-public declaration below Component can hide the public one).
#define SLAMSHAFT_DECLARES_HOOK(T, hook)                                                                 \
    [] {                                                                                                 \
        if constexpr (requires { &T::hook; })                                                            \
            return !std::is_same_v<decltype(&T::hook), void (Component::*)()>;                          \
        else                                                                                             \
            return true;                                                                                 \
    }()

template <class T> constexpr std::uint8_t Component::hooksOf()
{
    return static_cast<std::uint8_t>((SLAMSHAFT_DECLARES_HOOK(T, tick) ? TickHook : 0) |
                                     (SLAMSHAFT_DECLARES_HOOK(T, lateTick) ? LateTickHook : 0) |
                                     (SLAMSHAFT_DECLARES_HOOK(T, physicsStep) ? PhysicsStepHook : 0));
}

#undef SLAMSHAFT_DECLARES_HOOK
