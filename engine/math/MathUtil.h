/*
 * Small float helpers and angle factors, usable from any header.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MathUtil {
constexpr float Deg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float Rad2Deg = 180.0f / std::numbers::pi_v<float>;

constexpr float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute, not relative, so pass a larger eps for large values.
inline bool approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
}  // namespace MathUtil
