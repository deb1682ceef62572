/*
 * Creates and tears down scene objects, runs component hooks and dispatches the per-frame calls. A
 * registered component gets onCreate at once or when the outermost batch closes; once live it
 * joins the hook lists, and beginPending must run its onBegin before the tick walks call it.
 * Destruction is deferred: destroy() queues an object, destroyPending runs the onDestroy hooks and
 * takes the tree apart, and compact() then frees the shells and closes the gaps in the component
 * list.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"

#include <algorithm>

Scene::~Scene()
{
    // Needed here because releasing components still uses the component and hook lists, which as
    // later members would be destroyed before _objects.
    destroyAll();
}

SceneObject& Scene::createObject(std::string name, Transform* parent)
{
    _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *_objects.back();
    if (parent)
        object.transform().setParent(parent, false);
    return object;
}

SceneObject* Scene::find(const std::string& name, bool includeInactive) const
{
    for (const auto& o : _objects)
        if (o->name() == name && !o->isDestroyed() && (includeInactive || o->activeInHierarchy()))
            return o.get();
    return nullptr;
}

void Scene::rootObjects(std::vector<SceneObject*>& out) const
{
    for (const auto& o : _objects)
        if (!o->transform().parent() && !o->isDestroyed())
            out.push_back(o.get());
}

void Scene::registerComponent(Component& c)
{
    c._serial = ++_lastSerial;
    c._sceneSlot = _components.size();
    _components.push_back(&c);
    if (_batchDepth > 0) {
        _pendingCreate.push_back(&c);
        return;
    }
    c._created = true;
    c.onCreate();
    c.sceneObject().notifyComponents(c.sceneObject().activeInHierarchy());
}

void Scene::endBatch()
{
    // Only the outermost close goes on: with two batches open, the first call lowers the depth to
    // 1 and returns.
    if (--_batchDepth > 0)
        return;
    // onCreate may open batches of its own (instantiating templates), which stack their lists above
    // this one; a component removed meanwhile is nulled in place by unregisterComponent.
    const size_t base = _creating.size();
    _creating.insert(_creating.end(), _pendingCreate.begin(), _pendingCreate.end());
    _pendingCreate.clear();
    const size_t end = _creating.size();
    for (size_t i = base; i < end; ++i)
        if (Component* c = _creating[i]; c && !c->sceneObject().isDestroyed()) {
            c->_created = true;
            c->onCreate();
        }
    // notifyComponents covers a whole object, so with three new enabled components on one active
    // object the first call activates all three and the other two change nothing.
    for (size_t i = base; i < end; ++i)
        if (Component* c = _creating[i]; c && !c->sceneObject().isDestroyed())
            c->sceneObject().notifyComponents(c->sceneObject().activeInHierarchy());
    // Drops only this batch's share: if an outer batch holds 5 entries, an inner one adding 3 uses
    // 5 to 7 and shrinks the list back to 5.
    _creating.resize(base);
}

void Scene::unregisterComponent(Component& c)
{
    leaveWalks(c);
    if (c._sceneSlot < _components.size() && _components[c._sceneSlot] == &c) {
        // Nulled, not erased, so a running forEachLive and the other components' slots stay valid.
        _components[c._sceneSlot] = nullptr;
        _componentsRemoved = true;
    }
    std::erase(_pendingCreate, &c);
    std::replace(_creating.begin(), _creating.end(), &c, static_cast<Component*>(nullptr));
}

template <class F> void Scene::forEachLive(F&& f)
{
    // Rare broadcasts walk every component; components added during the pass wait for the next one.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->isActiveAndEnabled())
            guarded([&] { f(*c); });
    }
}

void Scene::componentLiveChanged(Component& c)
{
    if (!c._live) {
        leaveWalks(c);
        return;
    }
    if (!c._begun)
        _pendingBegins.add(c, c._serial);
    if (c._hooks & Component::TickHook)
        _ticks.add(c, c._serial);
    if (c._hooks & Component::LateTickHook)
        _lateTicks.add(c, c._serial);
    if (c._hooks & Component::PhysicsStepHook)
        _physicsSteps.add(c, c._serial);
}

void Scene::leaveWalks(const Component& c)
{
    for (HookList* list : {&_pendingBegins, &_ticks, &_lateTicks, &_physicsSteps})
        list->remove(c._serial);
}

// Components made during a walk wait for the next one: each walk stops at the serials it saw made.
void Scene::beginPending()
{
    _pendingBegins.forEach(_lastSerial + 1, [this](Component& c) {
        // Marked and taken off the list before the call, so going inactive and active again inside
        // onBegin does not queue it twice.
        c._begun = true;
        _pendingBegins.remove(c._serial);
        guarded([&c] { c.onBegin(); });
    });
}

void Scene::tickAll()
{
    _ticks.forEach(_lastSerial + 1, [](Component& c) {
        // A component activated after beginPending is already listed here but waits until its
        // onBegin has run.
        if (c._begun)
            guarded([&c] { c.tick(); });
    });
}

void Scene::lateTickAll()
{
    _lateTicks.forEach(_lastSerial + 1, [](Component& c) {
        if (c._begun)
            guarded([&c] { c.lateTick(); });
    });
}

void Scene::physicsStepAll()
{
    _physicsSteps.forEach(_lastSerial + 1, [](Component& c) {
        if (c._begun)
            guarded([&c] { c.physicsStep(); });
    });
}

void Scene::broadcastAppPause(bool paused)
{
    forEachLive([paused](Component& c) { c.onAppPause(paused); });
}

void Scene::broadcastSettingsChanged()
{
    forEachLive([](Component& c) { c.onSettingsChanged(); });
}

void Scene::removeObject(SceneObject& object)
{
    // Children first, so each object's components see an intact parent while they go.
    while (!object.transform().children().empty())
        removeObject(object.transform().children().back()->sceneObject());
    // For a child, this also removes it from the list its parent's loop is emptying; that loop
    // ends only because of it.
    object.transform().detachFromParent();
    object.releaseComponents();
    object._removed = true;
    ++_removedObjects;
}

void Scene::notifyDestroy(SceneObject& object)
{
    // The whole tree is notified before removeObject touches it, so onDestroy still finds parents,
    // children and components in place.
    for (auto& c : object.components())
        guarded([&] { c->onDestroy(); });
    if (Engine* engine = Engine::instance())
        engine->objectDestroyed(object);
    for (Transform* child : object.transform().children())
        notifyDestroy(child->sceneObject());
}

void Scene::destroyPending()
{
    // An onDestroy may destroy further objects; they land in the emptied queue and get another
    // round before compact() frees the shells.
    while (!_pendingDestroy.empty()) {
        _destroying.swap(_pendingDestroy);
        for (SceneObject* o : _destroying) {
            // A destroyed ancestor may already have taken this one with it.
            if (o->_removed)
                continue;
            notifyDestroy(*o);
            removeObject(*o);
        }
        _destroying.clear();
    }
    compact();
}

void Scene::compact()
{
    if (_removedObjects > 0) {
        std::erase_if(_objects, [](const auto& o) { return o->_removed; });
        _removedObjects = 0;
    }
    if (_componentsRemoved) {
        size_t kept = 0;
        for (Component* c : _components)
            if (c) {
                // Survivors learn their new slot: from A, null, B, the last moves from slot 2 to
                // slot 1 and the list shrinks to 2.
                c->_sceneSlot = kept;
                _components[kept++] = c;
            }
        _components.resize(kept);
        _componentsRemoved = false;
    }
}

void Scene::clear(std::string newName)
{
    _name = std::move(newName);
    std::vector<SceneObject*> roots;
    rootObjects(roots);
    for (SceneObject* root : roots)
        if (!root->survivesSceneLoad())
            root->destroy();
    destroyPending();
}

void Scene::destroyAll()
{
    std::vector<SceneObject*> roots;
    rootObjects(roots);
    for (SceneObject* root : roots)
        root->destroy();
    destroyPending();
    // Frees objects that an onDestroy hook created during the teardown and that were never queued.
    _objects.clear();
}
