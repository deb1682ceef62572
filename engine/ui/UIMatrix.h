#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Vector2.h"

#include <cmath>

// A 2D affine map [a c tx; b d ty], built from translate * rotate * scale like Transform's, so the
// canvas can carry each rect's world placement down the hierarchy while it draws and hit-tests.
struct UIMatrix {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static UIMatrix trs(Vector2 translation, float degrees, Vector2 scale)
    {
        const float rad = degrees * MathUtil::Deg2Rad;
        const float cs = degrees == 0.0f ? 1.0f : std::cos(rad);
        const float sn = degrees == 0.0f ? 0.0f : std::sin(rad);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }

    UIMatrix operator*(const UIMatrix& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 applyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // False for a collapsed map (a zero scale): nothing can be mapped back into it.
    bool invert(UIMatrix& out) const
    {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f)
            return false;
        const float inv = 1.0f / det;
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
    bool isCollapsed() const { return std::fabs(a * d - b * c) < 1e-12f; }
};
