#pragma once

// The standard easing curves. Each maps linear progress t in [0, 1] to eased progress; every curve
// starts at 0 and ends at 1, and Back and Elastic pass beyond the ends on the way.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for t; t is clamped to [0, 1] first.
float evaluateEase(Ease ease, float t);
// The curve's name as written in the enumeration ("OutBack"), for settings and logs.
const char* easeName(Ease ease);

// A tween eases with this unless told otherwise; a sequence's own timeline is Linear by default.
inline constexpr Ease DefaultTweenEase = Ease::OutQuad;
