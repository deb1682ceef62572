/*
 * The three-float counterpart of Vector2, converting to and from it implicitly so that 2D and 3D
 * code can be mixed. The arithmetic, lengths and equality all include z.
 */
#pragma once

#include "engine/math/Vector2.h"

#include <cmath>

// A 3D vector; the world is 2D with z used for depth and camera placement.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // A round trip through Vector2 loses the depth: {1, 2, 5} comes back as {1, 2, 0}.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the 2D/3D pairs of common engines

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }

    constexpr Vector2 xy() const { return {x, y}; }
    // Drops z without a cast at the call, so passing a Vector3 where a Vector2 is taken compiles
    // silently.
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        const float l = length();
        // Zero for lengths up to 1e-6, as in Vector2.
        return l > 1e-6f ? Vector3{x / l, y / l, z / l} : Vector3{};
    }
    // Depth counts: from the origin to {3, 4, 12} is 13, while the distance in the plane is 5.
    // Take xy() of both for the latter.
    static float distance(Vector3 a, Vector3 b) { return (a - b).length(); }
    static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
