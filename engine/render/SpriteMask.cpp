/*
 * Maps two opposite local corners to world space; taking min and max keeps width and height
 * non-negative under a mirroring scale.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/Transform.h"

#include <algorithm>

Rect SpriteMask::worldBounds() const
{
    const Transform& t = transform();
    const Vector3 a = t.transformPoint(Vector3(_offset - _size * 0.5f));
    const Vector3 b = t.transformPoint(Vector3(_offset + _size * 0.5f));
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}
