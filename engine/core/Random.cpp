#include "engine/core/Random.h"

std::mt19937& Random::generator()
{
    static std::mt19937 gen(5489u);
    return gen;
}

float Random::range(float a, float b)
{
    // The unit draw is one of 2^20 + 1 evenly spaced steps from 0 to 1, so each end comes up as
    // often as any other step; over all 2^32 raw draws the ends would practically never appear.
    constexpr int Steps = 1 << 20;
    const double u = static_cast<double>(range(0, Steps + 1)) / Steps;
    const float v = static_cast<float>(a * (1.0 - u) + static_cast<double>(b) * u);
    return a <= b ? std::clamp(v, a, b) : std::clamp(v, b, a);
}

int Random::range(int a, int b)
{
    if (b <= a)
        return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (static_cast<std::uint64_t>(std::mt19937::max()) + 1) / span * span;
    std::uint64_t draw;
    do {
        draw = generator()();
    } while (draw >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
}
