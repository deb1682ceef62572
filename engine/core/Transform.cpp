/*
 * Works out world placement on demand by walking the parent chain; no world value is stored, so
 * moving a parent needs no update of its children. World setters convert into the parent's space
 * and store local values, then take a new change stamp. The parent pointer and the parent's child
 * list describe the same link from both ends, and setParent and detachFromParent change them
 * together.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

Affine2D Transform::localMatrix() const
{
    return Affine2D::trs({_localPosition.x, _localPosition.y}, _localRotation, {_localScale.x, _localScale.y});
}

Affine2D Transform::worldMatrix() const
{
    Affine2D m = localMatrix();
    // Parents multiply from the left, so a point passes through its own matrix first and then
    // outward to the root.
    for (const Transform* p = _parent; p; p = p->_parent)
        m = p->localMatrix() * m;
    return m;
}

float Transform::worldZ() const
{
    float z = _localPosition.z;
    for (const Transform* p = _parent; p; p = p->_parent)
        z += p->_localPosition.z;
    return z;
}

Vector3 Transform::position() const
{
    if (!_parent)
        return _localPosition;
    const Vector2 p = _parent->worldMatrix().apply({_localPosition.x, _localPosition.y});
    return {p.x, p.y, worldZ()};
}

void Transform::setPosition(Vector3 worldPosition)
{
    _localPosition = _parent ? _parent->inverseTransformPoint(worldPosition) : worldPosition;
    touch();
}

float Transform::rotation() const
{
    float r = _localRotation;
    for (const Transform* p = _parent; p; p = p->_parent)
        r += p->_localRotation;
    return r;
}

void Transform::setRotation(float worldDegrees)
{
    _localRotation = worldDegrees - (_parent ? _parent->rotation() : 0.0f);
    touch();
}

// Factors multiply per axis without regard to rotation, so the skew of a rotated child under an
// uneven scale is not represented.
Vector3 Transform::lossyScale() const
{
    Vector3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent)
        s = Vector3::scale(s, p->_localScale);
    return s;
}

Vector3 Transform::transformPoint(Vector3 localPoint) const
{
    const Vector2 p = worldMatrix().apply({localPoint.x, localPoint.y});
    return {p.x, p.y, worldZ() + localPoint.z};
}

Vector3 Transform::inverseTransformPoint(Vector3 worldPoint) const
{
    const Affine2D m = worldMatrix();
    // A zero scale collapses the space; keep only the translation so callers get finite values.
    Affine2D inverse{1.0f, 0.0f, 0.0f, 1.0f, -m.tx, -m.ty};
    m.invert(inverse);
    const Vector2 p = inverse.apply({worldPoint.x, worldPoint.y});
    return {p.x, p.y, worldPoint.z - worldZ()};
}

Vector2 Transform::transformDirection(Vector2 localDirection) const
{
    return worldMatrix().applyVector(localDirection);
}

void Transform::detachFromParent()
{
    if (!_parent)
        return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Has to run while _parent is still set, since the old ancestors are the ones that lost a
    // child.
    _parent->restructured();
    _parent = nullptr;
    touch();
}

void Transform::setParent(Transform* newParent, bool worldPositionStays)
{
    // A new parent at or below this transform would close a loop, and the walks up the parent
    // chain would not end.
    if (newParent == _parent || newParent == this || (newParent && newParent->isChildOf(*this)))
        return;
    // Read before detaching, because these values depend on the old parent.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    detachFromParent();
    _parent = newParent;
    if (_parent) {
        _parent->_children.push_back(this);
        _parent->restructured();
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3. A parent scale of almost zero
        // cannot be divided out, so the world value is stored as it is.
        auto safeDiv = [](float v, float by) { return std::fabs(by) < 1e-12f ? v : v / by; };
        _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    touch();
    _owner.onParentChanged();
}

Transform* Transform::find(const char* childName) const
{
    for (Transform* c : _children)
        if (c->sceneObject().name() == childName)
            return c;
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const
{
    for (const Transform* p = _parent; p; p = p->_parent)
        if (p == &ancestor)
            return true;
    return false;
}

int Transform::siblingIndex() const
{
    if (!_parent)
        return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index)
{
    if (!_parent)
        return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts places after the removal: in a, b, c, moving a to 2 gives b, c, a.
    // setAsLastSibling passes one more than the last place and relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    _parent->restructured();
}

void Transform::restructured()
{
    const std::uint64_t stamp = ++_structureCounter;
    // One stamp is shared by the whole chain, so a cache held at an ancestor notices a change deep
    // below it.
    for (Transform* t = this; t; t = t->_parent)
        t->_structureStamp = stamp;
}

void Transform::setAsLastSibling()
{
    if (_parent)
        setSiblingIndex(static_cast<int>(_parent->_children.size()));
}
