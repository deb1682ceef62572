/*
 * Constants and pure functions usable at compile time; vectors are taken by value, so the caller's
 * own is unchanged and the result must be used. The y axis points up.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Named 2D vectors and copies with one component replaced.
class Vector2Extension {
public:
    static constexpr Vector2 down{0.0f, -1.0f};
    static constexpr Vector2 left{-1.0f, 0.0f};
    static constexpr Vector2 one{1.0f, 1.0f};
    static constexpr Vector2 right{1.0f, 0.0f};
    static constexpr Vector2 up{0.0f, 1.0f};
    static constexpr Vector2 zero{0.0f, 0.0f};
    static constexpr Vector2 half{0.5f, 0.5f};

    // Puts the point on the z = 0 plane.
    static constexpr Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0.0f}; }
    static constexpr Vector2 NewX(Vector2 v, float x) { return {x, v.y}; }
    static constexpr Vector2 NewY(Vector2 v, float y) { return {v.x, y}; }
};
