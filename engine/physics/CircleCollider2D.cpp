/*
 * Keeps the radius non-negative and derives the circle from it: radius 0.5 with axis lengths 2 and
 * 3 gives 1.5, never below MinimumExtent.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

void CircleCollider2D::setRadius(float radius)
{
    _radius = std::fabs(radius);
    geometryChanged();
}

Collider2D::Shape CircleCollider2D::shapeIn(const Frame& frame) const
{
    Shape shape;
    shape.kind = Shape::Kind::Circle;
    shape.center = frame.center;
    shape.radius = std::max(_radius * std::max(frame.axisX.length(), frame.axisY.length()), MinimumExtent);
    return shape;
}
