#include "engine/core/Random.h"

std::mt19937& Random::generator()
{
    static std::mt19937 gen(5489u);
    return gen;
}

float Random::range(float a, float b)
{
    // Dividing by the largest draw makes both 0 and 1 reachable.
    const double u = static_cast<double>(generator()()) / static_cast<double>(std::mt19937::max());
    const float v = static_cast<float>(a + (static_cast<double>(b) - a) * u);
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
