/*
 * Turns linear progress into eased progress by building the out and in-out forms from one "in"
 * curve per family. evaluateEase clamps t, handles the special cases and finds the rest by
 * arithmetic on the enumeration's value, so InCurves and the name table must keep the order of
 * Ease.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;

// Every family is written once as its "in" curve; out and in-out are built from it.
using Curve = float (*)(float);

float inSine(float t) { return 1.0f - std::cos(t * Pi * 0.5f); }
float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inQuint(float t) { return t * t * t * t * t; }
// The power alone would give 2^-10, about 0.001, at 0, so the start is returned exactly.
float inExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float inCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float inBack(float t) { return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t; }

float inElastic(float t)
{
    // The ends are pinned because the formula gives about -0.0005 at 0.
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * Pi / 3.0f));
}

// Four parabolas that meet at height 1, where t is 1/d, 2/d and 2.5/d, and end there at t = 1.
// Between them the curve dips to 0.75, 0.9375 and 0.984375.
float outBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inBounce(float t) { return 1.0f - outBounce(1.0f - t); }

float out(Curve in, float t) { return 1.0f - in(1.0f - t); }
float inOut(Curve in, float t)
{
    // Two half-size copies of the curve, the second turned around, meet at 0.5 because in(1) is 1.
    // For inQuad, t = 0.75 gives 1 - 0.5 * 0.5 * 0.5 = 0.875.
    return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

// Back's in-out form uses a larger overshoot than its in form, as the standard set does.
float inBackForInOut(float t)
{
    return (BackOvershootInOut + 1.0f) * t * t * t - BackOvershootInOut * t * t;
}

// The in-out elastic of the standard set oscillates at its own period, not the in curve's.
float inOutElastic(float t)
{
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float c = 2.0f * Pi / 4.5f;
    if (t < 0.5f)
        return -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c);
    return 0.5f * std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) + 1.0f;
}

// The "in" curve of each family, in enumeration order after Linear (each family: In, Out, InOut).
constexpr Curve InCurves[] = {inSine, inQuad, inCubic, inQuart, inQuint, inExpo, inCirc, inElastic, inBack, inBounce};

}  // namespace

float evaluateEase(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // Linear has to leave before the table lookup, where its index would be -1.
    if (ease == Ease::Linear)
        return t;
    if (ease == Ease::InOutElastic)
        return inOutElastic(t);
    if (ease == Ease::InOutBack)
        return inOut(inBackForInOut, t);
    // OutBack has the value 26, so the index is 25: 25 / 3 = 8 picks inBack and the remainder 1
    // picks its out form.
    const int index = static_cast<int>(ease) - 1;
    const Curve in = InCurves[index / 3];
    switch (index % 3) {
    case 0:
        return in(t);
    case 1:
        return out(in, t);
    default:
        return inOut(in, t);
    }
}

const char* easeName(Ease ease)
{
    static constexpr const char* Names[EaseCount] = {
        "Linear",     "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",    "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",   "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc",  "InElastic",  "OutElastic",   "InOutElastic", "InBack",  "OutBack",    "InOutBack",
        "InBounce",   "OutBounce",  "InOutBounce",
    };
    const int index = static_cast<int>(ease);
    // A value outside the enumeration reads as "Linear" instead of running past the table.
    return index >= 0 && index < EaseCount ? Names[index] : "Linear";
}
