#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class Scene;

// A node of the scene: name, tag, own active flag, transform, ordered children and components.
// Objects are made by Scene::createObject or by instantiating a Template, never directly.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool compareTag(const char* tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void setActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return _scene; }

    // Adds a component; its onCreate runs at once, then onActivate if the object is active.
    template <class T, class... Args> T& addComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->_hooks = Component::hooksOf<T>();
        attach(std::move(component));
        return ref;
    }
    template <class T> T* getComponent() const
    {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T> void getComponents(std::vector<T*>& out) const
    {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    }
    // Depth first, this object included.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (T* t = getComponent<T>())
            return t;
        for (Transform* child : _transform.children())
            if (T* t = child->sceneObject().getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return;
        getComponents<T>(out);
        for (Transform* child : _transform.children())
            child->sceneObject().getComponentsInChildren<T>(out, includeInactive);
    }
    // This object first, then up the parents.
    template <class T> T* getComponentInParent() const
    {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->sceneObject().getComponent<T>())
                return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Removed at the end of the frame, with its children; until then it is inactive.
    void destroy();
    bool isDestroyed() const { return _destroyed; }
    void destroyComponent(Component& component);

    // Kept when another scene is loaded.
    void dontDestroyOnLoad();
    bool survivesSceneLoad() const { return _survivesSceneLoad; }

    // Child by path "A/B/C" below this object, or nullptr.
    SceneObject* findChild(const std::string& path) const;

private:
    friend class Transform;
    friend class Scene;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    void onParentChanged();
    void refreshActiveInHierarchy();
    void notifyComponents(bool live);
    void markDestroyed();
    void releaseComponents();

    Scene& _scene;
    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _survivesSceneLoad = false;
    bool _removed = false;  // taken out of the scene; the shell waits to be freed
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T> T* Component::getComponent() const { return _sceneObject->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const
{
    return _sceneObject->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const { return _sceneObject->getComponentInParent<T>(); }
