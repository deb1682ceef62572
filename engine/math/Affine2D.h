#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Vector2.h"

#include <cmath>

// A 2D affine map [a c tx; b d ty]: x' = a x + c y + tx, y' = b x + d y + ty. Transforms compose
// their world placement from these, and the UI canvas carries each rect's down the hierarchy.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    // translate * rotate (degrees, counter-clockwise) * scale.
    static Affine2D trs(Vector2 translation, float degrees, Vector2 scale)
    {
        const float rad = degrees * MathUtil::Deg2Rad;
        const float cs = degrees == 0.0f ? 1.0f : std::cos(rad);
        const float sn = degrees == 0.0f ? 0.0f : std::sin(rad);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }

    // This map applied after o.
    Affine2D operator*(const Affine2D& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 applyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // A zero scale collapses the plane: nothing can be mapped back into it.
    bool isCollapsed() const { return std::fabs(a * d - b * c) < 1e-12f; }
    // False, with out untouched, for a collapsed map.
    bool invert(Affine2D& out) const
    {
        if (isCollapsed())
            return false;
        const float inv = 1.0f / (a * d - b * c);
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }

    float rotationDegrees() const { return std::atan2(b, a) * MathUtil::Rad2Deg; }
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const { return std::sqrt(c * c + d * d); }
    bool isAxisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f && a > 0.0f && d > 0.0f; }
};
