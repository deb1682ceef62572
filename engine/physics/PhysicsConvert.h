#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Vector2.h"

#include <box2d/b2_math.h>

#include <cmath>

// Conversions between the engine's vectors and Box2D's, for the physics sources only.
namespace PhysicsConvert {
inline b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 toVector2(const b2Vec2& v) { return {v.x, v.y}; }
inline float toRadians(float degrees) { return degrees * MathUtil::Deg2Rad; }
inline float toDegrees(float radians) { return radians * MathUtil::Rad2Deg; }
inline Vector2 rotate(Vector2 v, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace PhysicsConvert
