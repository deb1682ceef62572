#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstring>

Transform::Affine Transform::Affine::operator*(const Affine& o) const
{
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.z = z + o.z;
    return r;
}

Transform::Affine Transform::Affine::inverse() const
{
    const float det = a * d - b * c;
    Affine r;
    if (std::fabs(det) < 1e-12f) {
        // A zero scale collapses the space; keep only the translation so callers get finite values.
        r.tx = -tx;
        r.ty = -ty;
        r.z = -z;
        return r;
    }
    const float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.z = -z;
    return r;
}

Transform::Affine Transform::localMatrix() const
{
    const float rad = _localRotation * MathUtil::Deg2Rad;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    Affine m;
    m.a = cs * _localScale.x;
    m.b = sn * _localScale.x;
    m.c = -sn * _localScale.y;
    m.d = cs * _localScale.y;
    m.tx = _localPosition.x;
    m.ty = _localPosition.y;
    m.z = _localPosition.z;
    return m;
}

Transform::Affine Transform::worldMatrix() const
{
    Affine m = localMatrix();
    for (const Transform* p = _parent; p; p = p->_parent)
        m = p->localMatrix() * m;
    return m;
}

Vector3 Transform::position() const
{
    if (!_parent)
        return _localPosition;
    const Affine m = _parent->worldMatrix();
    const Vector2 p = m.apply({_localPosition.x, _localPosition.y});
    return {p.x, p.y, m.z + _localPosition.z};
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

Vector3 Transform::lossyScale() const
{
    Vector3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent)
        s = Vector3::scale(s, p->_localScale);
    return s;
}

Vector3 Transform::transformPoint(Vector3 localPoint) const
{
    const Affine m = worldMatrix();
    const Vector2 p = m.apply({localPoint.x, localPoint.y});
    return {p.x, p.y, m.z + localPoint.z};
}

Vector3 Transform::inverseTransformPoint(Vector3 worldPoint) const
{
    const Affine m = worldMatrix().inverse();
    const Vector2 p = m.apply({worldPoint.x, worldPoint.y});
    return {p.x, p.y, worldPoint.z + m.z};
}

Vector2 Transform::transformDirection(Vector2 localDirection) const
{
    const Affine m = worldMatrix();
    return {m.a * localDirection.x + m.c * localDirection.y, m.b * localDirection.x + m.d * localDirection.y};
}

void Transform::detachFromParent()
{
    if (!_parent)
        return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    touch();
}

void Transform::setParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == _parent || newParent == this || (newParent && newParent->isChildOf(*this)))
        return;
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    detachFromParent();
    _parent = newParent;
    if (_parent)
        _parent->_children.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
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
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling()
{
    if (_parent)
        setSiblingIndex(static_cast<int>(_parent->_children.size()));
}
