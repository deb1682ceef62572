/*
 * A plain colour value whose arithmetic works on all four channels and never clamps; values are
 * brought into range only when toByte makes bytes of them.
 */
#pragma once

#include <cstdint>

// A colour with float channels from 0 to 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // From 0..255 channels.
    static constexpr Color fromBytes(int r, int g, int b, int a = 255) {
        // Out-of-range input is not clamped: 510 gives 2.0.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too; to change the opacity alone use withAlpha.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // y - x may be negative on the way, which is why the operators must not clamp. A t outside
    // 0..1 extrapolates.
    static constexpr Color lerp(const Color& x, const Color& y, float t) { return x + (y - x) * t; }

    // Channel as a byte, rounded and clamped.
    static constexpr std::uint8_t toByte(float c) {
        // 0.5 gives 127.5 + 0.5 = 128; 1.2 is cut to 1 and gives 255.
        const float v = c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
};
