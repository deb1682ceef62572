/*
 * Packs each supported type into four floats on the way in from a getter and unpacks it on the way
 * out to a setter, so the arithmetic between never needs to know the type. Components a type lacks
 * stay zero through both operations.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <type_traits>

// Any tweenable value as four floats, so one interpolation serves float, Vector2, Vector3 and Color.
struct TweenValue {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    static TweenValue of(float x) { return {{x, 0.0f, 0.0f, 0.0f}}; }
    static TweenValue of(Vector2 p) { return {{p.x, p.y, 0.0f, 0.0f}}; }
    static TweenValue of(Vector3 p) { return {{p.x, p.y, p.z, 0.0f}}; }
    static TweenValue of(Color c) { return {{c.r, c.g, c.b, c.a}}; }

    template <class T> T as() const
    {
        // The last branch takes whatever is left as a four-component type, which among the
        // tweenable types is Color.
        if constexpr (std::is_same_v<T, float>)
            return v[0];
        else if constexpr (std::is_same_v<T, Vector2>)
            return {v[0], v[1]};
        else if constexpr (std::is_same_v<T, Vector3>)
            return {v[0], v[1], v[2]};
        else
            return {v[0], v[1], v[2], v[3]};
    }

    // t is not clamped, so an overshooting ease carries through: from 2 to 12 at 1.1 gives 13.
    static TweenValue lerp(const TweenValue& a, const TweenValue& b, float t)
    {
        TweenValue r;
        for (int i = 0; i < 4; ++i)
            r.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
        return r;
    }
    // a + b * s, component by component.
    static TweenValue addScaled(const TweenValue& a, const TweenValue& b, float s)
    {
        TweenValue r;
        for (int i = 0; i < 4; ++i)
            r.v[i] = a.v[i] + b.v[i] * s;
        return r;
    }
};

template <class T>
inline constexpr bool IsTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                                    std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;
