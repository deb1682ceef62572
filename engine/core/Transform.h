#pragma once

#include "engine/math/Affine2D.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

class SceneObject;

// Position, Z rotation (degrees) and scale of a scene object relative to its parent,
// and its place among the parent's children.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) { touch(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return _owner; }

    Vector3 localPosition() const { return _localPosition; }
    void setLocalPosition(Vector3 p) { _localPosition = p; touch(); }
    float localRotation() const { return _localRotation; }
    void setLocalRotation(float degrees) { _localRotation = degrees; touch(); }
    Vector3 localScale() const { return _localScale; }
    void setLocalScale(Vector3 s) { _localScale = s; touch(); }

    // World space. The world matrix is parent's matrix times translate * rotate * scale.
    Vector3 position() const;
    void setPosition(Vector3 worldPosition);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vector3 lossyScale() const;
    Vector3 transformPoint(Vector3 localPoint) const;
    Vector3 inverseTransformPoint(Vector3 worldPoint) const;
    Vector2 transformDirection(Vector2 localDirection) const;  // rotation and scale, no translation
    // The placement in the plane: local is translate * rotate * scale, world is the parent's world times it.
    Affine2D localMatrix() const;
    Affine2D worldMatrix() const;

    Transform* parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* child(int index) const { return _children.at(static_cast<size_t>(index)); }
    Transform* find(const char* childName) const;  // direct child by name
    bool isChildOf(const Transform& ancestor) const;

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    // Called with the transform moving from one parent to another (the hierarchy's bookkeeping).
    void detachFromParent();

    // Each change of local position, rotation, scale or parent takes a fresh value of one process-wide
    // counter, so a cache (physics bodies) can tell whether an object or a parent moved since it looked.
    std::uint64_t changeStamp() const { return _changeStamp; }
    static std::uint64_t latestChangeStamp() { return _changeCounter; }
    // Takes a fresh value whenever a transform at or below this one gains, loses or reorders
    // children, so a cache of a tree's structure (the canvas's layout list) can tell it still
    // stands while objects elsewhere come and go.
    std::uint64_t structureStamp() const { return _structureStamp; }

private:
    float worldZ() const;  // depth adds up through the parents, untouched by rotation and scale
    void touch() { _changeStamp = ++_changeCounter; }
    // This transform and every ancestor: their subtrees changed shape.
    void restructured();

    static inline std::uint64_t _changeCounter = 0;
    static inline std::uint64_t _structureCounter = 0;

    SceneObject& _owner;
    Vector3 _localPosition{};
    float _localRotation = 0.0f;
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _changeStamp = 0;
    std::uint64_t _structureStamp = 0;
};
