/*
 * Checks the list helpers for moving, inserting, removing, randomly picking and sorting elements
 * in place. Random picks are made predictable by seeding Random, taking the expected index
 * directly, and seeding again before each helper call. Empty lists and indices outside the list
 * are covered as ordinary input.
 */
#include "game/util/ListExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Ints = std::vector<int>;

TEST(ListExtensionTest, FrontInsertionAndEndRemovalKeepARecentList)
{
    Ints scores{3, 2};
    // Adding at the front and removing at the end keeps the newest entries: {3, 2} becomes {4, 3,
    // 2}, then {4, 3}.
    ListExtension::AddToFront(scores, 4);
    EXPECT_EQ(scores, (Ints{4, 3, 2}));
    ListExtension::RemoveAtEnd(scores);
    EXPECT_EQ(scores, (Ints{4, 3}));
    Ints empty;
    // Removal from an empty list does nothing, so callers needn't check first.
    ListExtension::RemoveAtEnd(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(ListExtensionTest, MoveItemAtIndexToFrontOnlyForIndicesInside)
{
    // The chosen item goes to the front and the others keep their order: index 2 turns {1, 2, 3,
    // 4} into {3, 1, 2, 4}. Index 4 equals the size and is already outside, so like -1 it leaves
    // the list unchanged.
    const struct {
        int index;
        Ints expected;
    } cases[] = {
        {2, {3, 1, 2, 4}},
        {3, {4, 1, 2, 3}},
        {0, {1, 2, 3, 4}},
        {4, {1, 2, 3, 4}},
        {-1, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        Ints list{1, 2, 3, 4};
        ListExtension::MoveItemAtIndexToFront(list, c.index);
        EXPECT_EQ(list, c.expected) << c.index;
    }
}

TEST(ListExtensionTest, RandomPicksOnEmptyListsGiveDefaults)
{
    Ints ints;
    std::vector<std::string> texts;
    EXPECT_EQ(ListExtension::GetRandomItem(ints), 0);
    EXPECT_EQ(ListExtension::GetRandomItem(texts), "");
    EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(ints), 0);
    // On an empty list the returned index is 0, the same as after removing the first item, so a
    // caller must check for emptiness to tell them apart.
    EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(ints), 0);
    // With nothing to replace, the 9 is not inserted either, as the check below confirms.
    EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(ints, 9), 0);
    EXPECT_TRUE(ints.empty());
}

TEST(ListExtensionTest, RandomPicksUseTheIntegerDrawOverTheWholeList)
{
    const Ints original{10, 20, 30, 40};
    Ints seen;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Random::seed(seed);
        // The upper bound is exclusive, so the draw gives an index from 0 to 3.
        const size_t index = static_cast<size_t>(Random::range(0, 4));

        // Drawing moved the generator on, so it is put back before each helper. Each helper must
        // therefore make the same integer draw first; another kind of draw or an extra one before
        // it would pick differently.
        Random::seed(seed);
        EXPECT_EQ(ListExtension::GetRandomItem(original), original[index]);

        Ints removed = original;
        Random::seed(seed);
        EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(removed), original[index]);
        EXPECT_EQ(removed.size(), 3u);

        Ints byIndex = original;
        Random::seed(seed);
        EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(byIndex), static_cast<int>(index));
        // Returning the item and returning its index must remove the same element.
        EXPECT_EQ(byIndex, removed);

        Ints replaced = original;
        Random::seed(seed);
        EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(replaced, 99), original[index]);
        EXPECT_EQ(replaced[index], 99);
        seen.push_back(original[index]);
    }
    // Both ends of the list come up.
    EXPECT_NE(std::find(seen.begin(), seen.end(), 10), seen.end());
    // Over 200 seeds the first and last items must both appear, which guards against a range that
    // is one too short.
    EXPECT_NE(std::find(seen.begin(), seen.end(), 40), seen.end());
}

TEST(ListExtensionTest, SortsInFixedDirections)
{
    Ints ints{3, 1, 2};
    ListExtension::SortHighestToLowest(ints);
    EXPECT_EQ(ints, (Ints{3, 2, 1}));
    ListExtension::SortLowestToHighest(ints);
    EXPECT_EQ(ints, (Ints{1, 2, 3}));
    // The sort must also work for floats, including negative ones.
    std::vector<float> floats{0.5f, -1.0f, 2.0f};
    ListExtension::SortHighestToLowest(floats);
    EXPECT_EQ(floats, (std::vector<float>{2.0f, 0.5f, -1.0f}));
}

}  // namespace
