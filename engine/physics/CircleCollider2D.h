#pragma once

#include "engine/physics/Collider2D.h"

// A circle of the given radius (before scale) around the offset. Under uneven scale the larger
// axis sets the radius.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return _radius; }
    void setRadius(float radius);

protected:
    Shape shapeIn(const Frame& frame) const override;

private:
    float _radius = 0.5f;
};
