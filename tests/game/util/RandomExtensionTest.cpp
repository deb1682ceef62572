/*
 * Checks the weighted and uniform random selections. Some tests count results over many rolls with
 * a tolerance; others search for a seed whose first draws have a needed relation, which makes the
 * outcome certain. Random is shared global state, so each test seeds it before relying on its
 * draws, and several also check how many draws a helper uses.
 */
#include "game/util/RandomExtension.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

// The values are neither contiguous nor declared in ascending order, so the enum test can tell an
// order by number from the order of declaration.
enum class Shape { Square = 5, Circle = 1, Star = 3 };
// A specialization must stand in a namespace that encloses its primary template, so this can't
// move into the unnamed namespace below.
template <> struct EnumValues<Shape> {
    static constexpr std::array values{Shape::Square, Shape::Circle, Shape::Star};
};

namespace {

// The real draws a seed gives, so a test can choose the seed that makes the case it needs.
std::vector<float> drawsOf(std::uint32_t seed, int count)
{
    Random::seed(seed);
    std::vector<float> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(Random::value());
    // Seeding again rewinds the generator, so the code under test receives exactly the draws
    // returned here.
    Random::seed(seed);
    return draws;
}

// The first three draws of the first seed whose first two draws satisfy the condition; Random is
// left seeded with it.
template <class Condition> std::vector<float> seedWhere(Condition condition)
{
    // The search has no upper limit, so a condition that no pair of draws can meet would loop
    // forever.
    for (std::uint32_t seed = 1;; ++seed) {
        std::vector<float> draws = drawsOf(seed, 2);
        if (condition(draws[0], draws[1]))
            return drawsOf(seed, 3);
    }
}

TEST(RandomExtensionTest, WeightedBoolFollowsItsProbability)
{
    Random::seed(7);
    int trues = 0;
    for (int i = 0; i < 20000; ++i)
        trues += RandomExtension::WeightedBool(0.5f);
    // The standard deviation of this share is about 0.0035, so 0.02 leaves ample room for chance.
    EXPECT_NEAR(trues / 20000.0, 0.5, 0.02);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(RandomExtension::WeightedBool(1.0f));
        EXPECT_TRUE(RandomExtension::WeightedBool(3.0f));
    }
}

TEST(RandomExtensionTest, WeightedBoolAtOrBelowZeroIsFalseAndDrawsNothing)
{
    Random::seed(11);
    // Records the first output for this seed. If either call below took a draw, the final next()
    // would return a later output and differ.
    const std::uint32_t expected = Random::next();
    Random::seed(11);
    EXPECT_FALSE(RandomExtension::WeightedBool(0.0f));
    EXPECT_FALSE(RandomExtension::WeightedBool(-0.5f));
    EXPECT_EQ(Random::next(), expected);
}

TEST(RandomExtensionTest, FitnessProportionateSelectionPicksByWeight)
{
    const std::vector<float> single{0, 0, 0, 0, 1, 0};
    Random::seed(3);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(RandomExtension::FitnessProportionateSelection(single), 4);

    // The weights add up to 2.5, so the expected shares are 1 / 2.5 = 0.4 and 0.25 / 2.5 = 0.1.
    // They need not be normalized by the caller.
    const std::vector<float> weights{1, 1, 0, 0, 0.25f, 0.25f};
    std::array<int, 6> counts{};
    const int rolls = 40000;
    for (int i = 0; i < rolls; ++i)
        ++counts[static_cast<size_t>(RandomExtension::FitnessProportionateSelection(weights))];
    const std::array<double, 6> expected{0.4, 0.4, 0, 0, 0.1, 0.1};
    for (size_t i = 0; i < counts.size(); ++i)
        EXPECT_NEAR(counts[i] / double(rolls), expected[i], 0.015) << i;
}

TEST(RandomExtensionTest, WeightLessInputFallsToIndexZero)
{
    // Index 0 is also a normal result, and for an empty list it refers to no element. Callers must
    // check for emptiness before using it.
    const std::vector<float> none;
    const std::array<float, 3> zeros{0, 0, 0};
    Random::seed(5);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(RandomExtension::FitnessProportionateSelection(none), 0);
        EXPECT_EQ(RandomExtension::FitnessProportionateSelection(zeros), 0);
        EXPECT_EQ(RandomExtension::WeightedFloatsSingleRoll(none), 0);
        EXPECT_EQ(RandomExtension::WeightedFloatsMultipleRolls(zeros), 0);
        EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(none, 0.5f), 0);
    }
}

TEST(RandomExtensionTest, SingleRollWalksTheWeightsAndLeavesTheRemainderToZero)
{
    // The weights are absolute probabilities here. A draw up to 0.2 gives index 0, one above 0.2
    // and up to 0.5 gives index 1, and the rest falls back to 0. Index 0 therefore comes up with
    // probability 0.2 + 0.5 = 0.7.
    const std::vector<float> weights{0.2f, 0.3f};
    // The returned draws aren't needed; the call matters because it leaves Random at the chosen
    // seed.
    seedWhere([](float r, float) { return r > 0.5f; });
    EXPECT_EQ(RandomExtension::WeightedFloatsSingleRoll(weights), 0);
    seedWhere([](float r, float) { return r > 0.2f && r <= 0.5f; });
    EXPECT_EQ(RandomExtension::WeightedFloatsSingleRoll(weights), 1);
    seedWhere([](float r, float) { return r <= 0.2f; });
    EXPECT_EQ(RandomExtension::WeightedFloatsSingleRoll(weights), 0);
}

TEST(RandomExtensionTest, MultipleRollsTryTheLastWeightFirst)
{
    Random::seed(9);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(RandomExtension::WeightedFloatsMultipleRolls(std::vector<float>{0.5f, 0.5f, 1.0f}), 2);
    // The last weight's roll misses, the next positive one's hits; a weight of 0 draws nothing.
    const std::vector<float> draws = seedWhere([](float a, float b) { return a > 0.5f && b <= 0.5f; });
    // Index 3 rolls a, above 0.5, and misses. Index 2 has weight 0 and is skipped, then index 1
    // rolls b, at most 0.5, and is chosen.
    EXPECT_EQ(RandomExtension::WeightedFloatsMultipleRolls(std::vector<float>{0.0f, 0.5f, 0.0f, 0.5f}), 1);
    // Getting the third draw next proves that exactly two were used.
    EXPECT_EQ(Random::value(), draws[2]);
}

TEST(RandomExtensionTest, RoundRobinRanksBestFirstAndHigherIndexFirstAmongEquals)
{
    // The ranking is 2, 1, 0: the two fives come first, the higher index leading. A roll must
    // exceed the threshold to be accepted, so -0.1 accepts the first roll and gives 2, while 1.0
    // accepts none and gives 0.
    const std::vector<float> weights{3, 5, 5};
    Random::seed(1);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(weights, -0.1f), 2);
        EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(weights, 1.0f), 0);
    }
    // The first roll is passed over and the second accepted: the second-ranked index.
    const std::vector<float> draws = seedWhere([](float a, float b) { return a < b; });
    // The threshold equals the first roll, so this also shows that an equal roll is not accepted.
    EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(weights, draws[0]), 1);
}

TEST(RandomExtensionTest, UniformDistributionEnumPicksDeclaredValuesInAscendingOrder)
{
    // Ascending by number: Circle (1), Star (3), Square (5).
    const std::array ascending{Shape::Circle, Shape::Star, Shape::Square};
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Random::seed(seed);
        // The same draw indexes the sorted values, so 0 means Circle although Square is declared
        // first.
        const int index = Random::range(0, 3);
        Random::seed(seed);
        EXPECT_EQ(RandomExtension::UniformDistributionEnum<Shape>(), ascending[static_cast<size_t>(index)]);
    }
}

}  // namespace
