#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

void BoxCollider2D::setSize(Vector2 size)
{
    _size = {std::fabs(size.x), std::fabs(size.y)};
    geometryChanged();
}

Collider2D::Shape BoxCollider2D::shapeIn(const Frame& frame) const
{
    Shape shape;
    shape.kind = Shape::Kind::Box;
    shape.center = frame.center;
    shape.halfExtents = {std::max(0.5f * _size.x * frame.axisX.length(), MinimumExtent),
                         std::max(0.5f * _size.y * frame.axisY.length(), MinimumExtent)};
    // A collapsed axis has no direction; the box then keeps the frame's own.
    shape.angle = frame.axisX.sqrLength() > 0.0f ? std::atan2(frame.axisX.y, frame.axisX.x) : 0.0f;
    return shape;
}
