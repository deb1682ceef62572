#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <type_traits>

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;

// A behaviour attached to a scene object. The engine calls the hooks below; all are no-ops here.
// onCreate runs when the component is added (so a scene builder's order is the creation order),
// onActivate whenever the component becomes active and enabled, onBegin before its first tick.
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
    virtual void onCreate() {}
    virtual void onBegin() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void tick() {}
    virtual void lateTick() {}
    virtual void physicsStep() {}
    virtual void onOverlapBegin(Collider2D&) {}
    virtual void onOverlapEnd(Collider2D&) {}
    virtual void onContactBegin(const Collision2D&) {}
    virtual void onContactStay(const Collision2D&) {}
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onSettingsChanged() {}
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;
    void scheduleInvoke(void (Component::*method)(), float delaySeconds);

    SceneObject* _sceneObject = nullptr;
    size_t _sceneSlot = 0;  // place in the scene's component list
    bool _enabled = true;
    bool _created = false;
    bool _begun = false;
    bool _live = false;  // active-and-enabled as last notified through onActivate/onDeactivate
};
