#pragma once

#include "engine/physics/Collider2D.h"

// A rectangle of the given size (before scale) centred on the offset, turned with its object.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return _size; }
    void setSize(Vector2 size);

protected:
    Shape shapeIn(const Frame& frame) const override;

private:
    Vector2 _size{1.0f, 1.0f};
};
