#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

// An axis-aligned world rectangle that renderers below it (on its object or its children) with
// VisibleInsideMask are clipped to. Size and offset are in the object's local units, so the
// object's scale applies; rotation is ignored. Enabling and disabling the component turns it on and off.
class SpriteMask : public Component {
public:
    Vector2 size() const { return _size; }
    void setSize(Vector2 size) { _size = size; }
    Vector2 offset() const { return _offset; }
    void setOffset(Vector2 offset) { _offset = offset; }

    Rect worldBounds() const;

private:
    Vector2 _size{1.0f, 1.0f};
    Vector2 _offset;
};
