#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

class Texture;

// A region of a texture shown in the world; pixelsPerUnit gives its natural world size.
struct Sprite {
    const Texture* texture = nullptr;
    Rect source;  // texture pixels, top-left origin
    float pixelsPerUnit = 100.0f;

    Vector2 worldSize() const { return {source.width / pixelsPerUnit, source.height / pixelsPerUnit}; }
};
