/*
 * Keeps a node's components in step with its activity and destruction. Changes to the active flag,
 * the parent or the destroyed mark go through refreshActiveInHierarchy, which works out the
 * effective flag and passes a change to notifyComponents, where it becomes hook calls and walk
 * membership. destroy() only marks, deactivates and queues; the Scene later takes the components
 * down through releaseComponents.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

SceneObject::SceneObject(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject()
{
    releaseComponents();
}

void SceneObject::releaseComponents()
{
    // Later components may refer to earlier ones; take them down in reverse order.
    while (!_components.empty()) {
        _scene.unregisterComponent(*_components.back());
        _components.pop_back();
    }
}

void SceneObject::attach(std::unique_ptr<Component> component)
{
    // Set first, because registerComponent may run onCreate at once and itself reads
    // sceneObject().
    component->_sceneObject = this;
    _components.push_back(std::move(component));
    _scene.registerComponent(*_components.back());
}

void SceneObject::setActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    refreshActiveInHierarchy();
}

void SceneObject::onParentChanged()
{
    refreshActiveInHierarchy();
}

void SceneObject::refreshActiveInHierarchy()
{
    const Transform* parent = _transform.parent();
    const bool active = _activeSelf && !_destroyed && (!parent || parent->sceneObject().activeInHierarchy());
    // Children depend on this effective flag, not on _activeSelf, so when it stays the same the
    // whole subtree can be skipped.
    if (active == _activeInHierarchy)
        return;
    _activeInHierarchy = active;
    if (!active)
        if (RoutineScheduler* routines = RoutineScheduler::current())
            routines->stopAllOn(*this);
    notifyComponents(active);
    for (Transform* child : _transform.children())
        child->sceneObject().refreshActiveInHierarchy();
}

void SceneObject::notifyComponents(bool live)
{
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        const bool want = live && c._enabled && c._created;
        if (want == c._live)
            continue;
        // Stored before the hooks, so a nested call from one of them sees the new state and does
        // not repeat it.
        c._live = want;
        _scene.componentLiveChanged(c);
        if (want)
            c.onActivate();
        else
            c.onDeactivate();
    }
}

void SceneObject::markDestroyed()
{
    _destroyed = true;
    for (Transform* child : _transform.children())
        child->sceneObject().markDestroyed();
}

void SceneObject::destroy()
{
    if (_destroyed)
        return;
    // The whole tree is marked before the onDeactivate hooks run, so they already see
    // isDestroyed(), and a destroy() on a child returns at once.
    markDestroyed();
    refreshActiveInHierarchy();
    _scene.queueDestroy(*this);
}

void SceneObject::destroyComponent(Component& component)
{
    for (auto it = _components.begin(); it != _components.end(); ++it) {
        if (it->get() != &component)
            continue;
        if (component._live) {
            // Cleared first, because componentLiveChanged reads the flag to take the component off
            // the walks.
            component._live = false;
            _scene.componentLiveChanged(component);
            component.onDeactivate();
        }
        component.onDestroy();
        _scene.unregisterComponent(component);
        _components.erase(it);
        return;
    }
}

void SceneObject::dontDestroyOnLoad()
{
    // Only whole trees survive: the root carries the mark.
    Transform* root = &_transform;
    while (root->parent())
        root = root->parent();
    root->sceneObject()._survivesSceneLoad = true;
}

SceneObject* SceneObject::findChild(const std::string& path) const
{
    const Transform* node = &_transform;
    size_t start = 0;
    // For "A/B" the first round looks up "A" and moves start to 2; the second finds no slash,
    // looks up "B" and stops. A part that is not found makes node null, which ends the loop and
    // gives nullptr.
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        node = node->find(part.c_str());
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return node ? &node->sceneObject() : nullptr;
}
