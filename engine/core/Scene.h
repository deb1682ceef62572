#pragma once

#include "engine/core/HookList.h"
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

// The objects of the loaded scene and the registry of their components in creation order.
// One Scene lives as long as the engine; loading another scene clears it (survivors kept)
// and runs the new scene's builder.
class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return _name; }

    SceneObject& createObject(std::string name, Transform* parent = nullptr);

    // First object with this name, active ones only unless includeInactive.
    SceneObject* find(const std::string& name, bool includeInactive = false) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const
    {
        for (Component* c : _components)
            if (c && (includeInactive || c->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c))
                    return t;
        return nullptr;
    }
    template <class T> void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const
    {
        for (Component* c : _components)
            if (c && (includeInactive || c->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c))
                    out.push_back(t);
    }
    void rootObjects(std::vector<SceneObject*>& out) const;
    size_t objectCount() const { return _objects.size() - _removedObjects; }

    // While a batch is open, added components wait; closing it runs their onCreate in order, then
    // onActivate, so a builder can wire a whole tree before any component looks at it.
    void beginBatch() { ++_batchDepth; }
    void endBatch();

    // Engine side: the per-frame dispatch.
    void beginPending();
    void tickAll();
    void lateTickAll();
    void physicsStepAll();
    void broadcastAppPause(bool paused);
    void broadcastSettingsChanged();
    void destroyPending();
    // Destroys every object except the survivors of scene loads, at once.
    void clear(std::string newName);
    void destroyAll();

private:
    friend class SceneObject;
    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    // The component became live or stopped being live: it joins or leaves the per-frame walks.
    void componentLiveChanged(Component& c);
    void leaveWalks(const Component& c);
    void queueDestroy(SceneObject& object) { _pendingDestroy.push_back(&object); }
    void removeObject(SceneObject& object);
    void notifyDestroy(SceneObject& object);
    void compact();
    template <class F> void forEachLive(F&& f);

    std::string _name;
    // Removed objects stay here, torn down to empty shells, until compact() at the end of the
    // destruction pass: a pointer to one that is still queued then reads as removed, never as freed.
    std::vector<std::unique_ptr<SceneObject>> _objects;
    size_t _removedObjects = 0;
    // Each component knows its slot here; a removed one leaves a null until compact().
    std::vector<Component*> _components;
    std::vector<Component*> _pendingCreate;
    std::vector<Component*> _creating;  // components of the batches being closed, innermost last
    std::vector<SceneObject*> _pendingDestroy;
    std::vector<SceneObject*> _destroying;
    // Live components by what they wait for each frame; a component is in a list only while live.
    HookList _pendingBegins;
    HookList _ticks;
    HookList _lateTicks;
    HookList _physicsSteps;
    std::uint64_t _lastSerial = 0;
    int _batchDepth = 0;
    bool _componentsRemoved = false;
};
