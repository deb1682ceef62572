#pragma once

#include <cstdint>
#include <algorithm>
#include <random>

// The one shared uniform random generator. Seeded once per run (--seed), so runs repeat.
class Random {
public:
    static void seed(std::uint32_t seed) { generator().seed(seed); }
    // A real in [a, b]: both ends can come up.
    static float range(float a, float b);
    // An integer in [a, b): the upper end never comes up; b <= a gives a.
    static int range(int a, int b);
    // A real in [0, 1].
    static float value() { return range(0.0f, 1.0f); }
    static std::uint32_t next() { return generator()(); }

private:
    static std::mt19937& generator();
};
