#pragma once

#include <functional>
#include <string>

class SceneObject;
class Transform;

// A stored recipe for an object tree. Instantiating it builds the tree in one batch, so the
// components' onCreate hooks run after the whole tree exists, in the order they were added.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& name() const { return _name; }
    bool valid() const { return static_cast<bool>(_builder); }
    SceneObject& instantiate(Transform* parent = nullptr) const;

private:
    std::string _name;
    Builder _builder;
};
