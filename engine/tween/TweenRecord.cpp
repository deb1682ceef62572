#include "engine/tween/TweenRecord.h"

#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The signed turn from a to b the short way round, in (-180, 180].
float shortestTurn(float fromDegrees, float toDegrees)
{
    float d = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d <= -180.0f)
        d += 360.0f;
    return d;
}

// The punch's swing for progress p: vibrato oscillations under a linearly fading envelope.
// Swings to the far side are cut by the elasticity; it is 0 at both ends.
float punchSwing(float p, int vibrato, float elasticity)
{
    if (p <= 0.0f || p >= 1.0f)
        return 0.0f;
    const float wave = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(vibrato) * p) * (1.0f - p);
    return wave < 0.0f ? wave * elasticity : wave;
}

}  // namespace

void TweenRecord::reset(Kind newKind)
{
    kind = newKind;
    nested = false;
    fresh = false;
    duration = 0.0f;
    delay = 0.0f;
    elapsed = 0.0;
    ease = newKind == Kind::Sequence ? Ease::Linear : DefaultTweenEase;
    unscaled = false;
    loops = 1;
    yoyo = false;
    started = false;
    completionFired = false;
    lastProgress = -1.0f;
    target = nullptr;
    from = {};
    to = {};
    vibrato = 10;
    elasticity = 1.0f;
    strength = 1.0f;
    randomness = 90.0f;
    children.clear();
    lastStart = 0.0f;
}

void TweenRecord::capture()
{
    switch (kind) {
    case Kind::Value:
    case Kind::Punch:
        get(from);
        break;
    case Kind::Angle:
        get(from);
        to.v[0] = from.v[0] + shortestTurn(from.v[0], to.v[0]);
        break;
    case Kind::Shake:
        shakeApplied = {};
        shakePrevious = shakeNext = {};
        shakeKey = 0;
        shakeLastProgress = 0.0f;
        break;
    case Kind::Callback:
    case Kind::Sequence:
        break;
    }
}

void TweenRecord::apply(float eased)
{
    switch (kind) {
    case Kind::Value:
    case Kind::Angle:
        set(TweenValue::lerp(from, to, eased));
        break;
    case Kind::Punch:
        set(TweenValue::addScaled(from, to, punchSwing(eased, std::max(1, vibrato), std::clamp(elasticity, 0.0f, 1.0f))));
        break;
    case Kind::Shake: {
        // Additive: only the shake's own offset is swapped, so whatever else moves the property
        // (a camera following the player) keeps moving it during the shake.
        const TweenValue offset = TweenValue::of(shakeOffset(eased));
        TweenValue value;
        get(value);
        value = TweenValue::addScaled(TweenValue::addScaled(value, shakeApplied, -1.0f), offset, 1.0f);
        set(value);
        shakeApplied = offset;
        break;
    }
    case Kind::Callback:
    case Kind::Sequence:
        break;
    }
}

Vector2 TweenRecord::shakeOffset(float progress)
{
    const int keyCount = std::max(2, vibrato);
    progress = MathUtil::clamp01(progress);
    if (progress < shakeLastProgress) {
        // Went back (a looping or overshooting timeline): start the walk over.
        shakePrevious = shakeNext = {};
        shakeKey = 0;
    }
    shakeLastProgress = progress;
    const int segment = std::min(keyCount - 1, static_cast<int>(progress * static_cast<float>(keyCount)));
    while (shakeKey < segment + 1) {
        shakePrevious = shakeNext;
        ++shakeKey;
        shakeNext = shakeKeyOffset(shakeKey, keyCount);
    }
    const float within = progress * static_cast<float>(keyCount) - static_cast<float>(segment);
    return Vector2::lerp(shakePrevious, shakeNext, within);
}

Vector2 TweenRecord::shakeKeyOffset(int key, int keyCount)
{
    if (key >= keyCount)
        return {};  // the walk ends where it began
    // Each key turns roughly back on the previous one; randomness (degrees) widens the turn.
    if (key == 1)
        shakeAngle = Random::range(0.0f, 360.0f);
    else
        shakeAngle += 180.0f + Random::range(-randomness, randomness);
    const float fade = 1.0f - static_cast<float>(key) / static_cast<float>(keyCount);
    const float radians = shakeAngle * MathUtil::Deg2Rad;
    return Vector2{std::cos(radians), std::sin(radians)} * (strength * fade);
}
