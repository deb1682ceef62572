/*
 * A rectangle stored as corner and size, with its far edges computed on demand. The tests assume
 * that width and height are not negative.
 */
#pragma once

#include "engine/math/Vector2.h"

// An axis-aligned rectangle: x, y is the lower-left (or top-left in pixel space) corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, unlike in overlaps: {0, 0, 10, 10} and {10, 0, 10, 10} both
    // contain (10, 5) yet do not overlap.
    constexpr bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool overlaps(const Rect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    constexpr Rect intersection(const Rect& o) const {
        const float x0 = x > o.x ? x : o.x;
        const float y0 = y > o.y ? y : o.y;
        const float x1 = xMax() < o.xMax() ? xMax() : o.xMax();
        const float y1 = yMax() < o.yMax() ? yMax() : o.yMax();
        // {0, 0, 10, 10} with {6, 4, 10, 10} gives {6, 4, 4, 6}. When they do not meet, the corner
        // is still the larger x and y, so test the size, not the position.
        return (x1 > x0 && y1 > y0) ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{x0, y0, 0.0f, 0.0f};
    }
    constexpr bool operator==(const Rect&) const = default;
};
