/*
 * Draws many numbers from the seeded generator and checks their bounds: float ranges include both
 * ends, integer ranges leave out the upper one, and equal seeds give equal sequences. The
 * generator is shared static state, so each test seeds it first.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(RandomTest, RealDrawsStayInsideAndReachBothEnds)
{
    struct Case {
        float a;
        float b;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{-2.5f, 7.0f}, Case{0.9f, 1.1f}}) {
        SCOPED_TRACE(c.b);
        Random::seed(12345);
        bool sawA = false, sawB = false;
        // Ends once both limits were drawn; an exact end value is rare among floats, hence the
        // high cap.
        for (int i = 0; i < 10'000'000 && !(sawA && sawB); ++i) {
            const float v = Random::range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, c.b);
            sawA |= v == c.a;
            sawB |= v == c.b;
        }
        EXPECT_TRUE(sawA);
        EXPECT_TRUE(sawB);
    }
}

TEST(RandomTest, RealDrawWithSwappedOrEqualEnds)
{
    Random::seed(1);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::range(3.0f, -1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 3.0f);
    }
    EXPECT_EQ(Random::range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, IntegerDrawsNeverReachTheUpperEnd)
{
    Random::seed(99);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30'000; ++i) {
        const int v = Random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[static_cast<size_t>(v)];
    }
    for (int n : counts)
        EXPECT_NEAR(n, 10'000, 500);  // evenly spread
    // An empty or reversed integer range returns its first argument, while a range one wide has a
    // single possible value.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(5, 2), 5);
    EXPECT_EQ(Random::range(-3, -2), -3);
}

TEST(RandomTest, SameSeedRepeatsTheSequence)
{
    Random::seed(42);
    const float first = Random::value();
    const int second = Random::range(0, 1000);
    Random::seed(42);
    EXPECT_EQ(Random::value(), first);
    EXPECT_EQ(Random::range(0, 1000), second);
}

}  // namespace
