/*
 * Ties a component to its object and to the engine's shared services. Routines and delayed calls
 * are forwarded to the current scheduler, and nothing happens when there is none. Enabling sets a
 * flag here, then has the owning object notify its components with its current active state.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"

Component::~Component()
{
    // Pending routines and delayed calls refer to this component, so they must go before its
    // memory does.
    if (RoutineScheduler* routines = RoutineScheduler::current()) {
        routines->stopAllOf(*this);
        routines->cancelInvokesOf(*this);
    }
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

Transform& Component::transform() const
{
    return _sceneObject->transform();
}

void Component::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    // Set before notifying, so a hook that asks isActiveAndEnabled gets the new state.
    _enabled = enabled;
    _sceneObject->notifyComponents(_sceneObject->activeInHierarchy());
}

bool Component::isActiveAndEnabled() const
{
    return _enabled && _created && _sceneObject->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine)
{
    RoutineScheduler* routines = RoutineScheduler::current();
    if (!routines || !_sceneObject->activeInHierarchy())
        return {};  // an inactive object cannot run routines
    return routines->start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle& handle)
{
    if (RoutineScheduler* routines = RoutineScheduler::current())
        routines->stop(handle);
    // Cleared even when there is no scheduler.
    handle.clear();
}

void Component::stopAllRoutines()
{
    if (RoutineScheduler* routines = RoutineScheduler::current())
        routines->stopAllOf(*this);
}

void Component::scheduleInvoke(void (Component::*method)(), float delaySeconds)
{
    if (RoutineScheduler* routines = RoutineScheduler::current())
        routines->scheduleInvoke(*this, method, delaySeconds);
}

void Component::cancelInvoke()
{
    if (RoutineScheduler* routines = RoutineScheduler::current())
        routines->cancelInvokesOf(*this);
}
