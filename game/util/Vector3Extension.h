/*
 * The 3D counterpart of Vector2Extension, with constants and pure functions usable at compile
 * time. Arguments are taken by value, so a change takes effect only when the caller stores the
 * returned vector. Forward is positive z and up is positive y.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Named 3D vectors and copies with one or two components replaced.
class Vector3Extension {
public:
    static constexpr Vector3 back{0.0f, 0.0f, -1.0f};
    static constexpr Vector3 down{0.0f, -1.0f, 0.0f};
    static constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
    static constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
    static constexpr Vector3 one{1.0f, 1.0f, 1.0f};
    static constexpr Vector3 right{1.0f, 0.0f, 0.0f};
    static constexpr Vector3 up{0.0f, 1.0f, 0.0f};
    static constexpr Vector3 zero{0.0f, 0.0f, 0.0f};

    // z is dropped.
    static constexpr Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
    // Components not named in the function are carried over: NewX on (1, 2, 3) with 9 gives (9, 2,
    // 3).
    static constexpr Vector3 NewX(Vector3 v, float x) { return {x, v.y, v.z}; }
    static constexpr Vector3 NewY(Vector3 v, float y) { return {v.x, y, v.z}; }
    static constexpr Vector3 NewZ(Vector3 v, float z) { return {v.x, v.y, z}; }
    static constexpr Vector3 NewXY(Vector3 v, float x, float y) { return {x, y, v.z}; }
    // Replaces the two outer components and keeps the height y.
    static constexpr Vector3 NewXZ(Vector3 v, float x, float z) { return {x, v.y, z}; }
    static constexpr Vector3 NewYZ(Vector3 v, float y, float z) { return {v.x, y, z}; }
};
