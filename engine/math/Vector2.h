/*
 * A two-float value type with component-wise arithmetic, mostly constexpr; the functions that need
 * a square root are not. Equality is exact, so computed results are better compared with a
 * tolerance.
 */
#pragma once

#include <cmath>

// A 2D vector in world units or pixels.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // There is no zero check: dividing by 0 gives infinities or NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; compare it with the squared limit.
    constexpr float sqrLength() const { return x * x + y * y; }
    Vector2 normalized() const {
        const float l = length();
        // Vectors no longer than 1e-6 become zero instead of being divided by a tiny length, so
        // the result has length 1 or 0.
        return l > 1e-6f ? Vector2{x / l, y / l} : Vector2{};
    }
    // The same direction with a length of at most maxLength.
    Vector2 clampedLength(float maxLength) const {
        const float l = length();
        // (3, 4) with maxLength 2 has length 5 and is scaled by 0.4 to (1.2, 1.6). The l > 0 test
        // keeps a zero vector from a division by zero when maxLength is negative.
        return l > maxLength && l > 0.0f ? *this * (maxLength / l) : *this;
    }
    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vector2 a, Vector2 b) { return (a - b).length(); }
    // t is not clamped: 0 gives a, 1 gives b, and 2 goes as far again past b.
    static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
