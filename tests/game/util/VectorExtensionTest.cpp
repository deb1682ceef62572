/*
 * Checks the vector helpers on small hand-worked values: replacing components, converting between
 * 2D and 3D, and the named constants.
 */
#include "game/util/Vector2Extension.h"
#include "game/util/Vector3Extension.h"

#include <gtest/gtest.h>

namespace {

TEST(VectorExtensionTest, ReplacedComponentsAndConversions)
{
    // All three components differ, and the replacements 7 and 9 occur in none of them, so a
    // swapped or untouched component shows in the result.
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(Vector3Extension::NewXZ(v, 7, 9), Vector3(7, 2, 9));
    EXPECT_EQ(Vector3Extension::NewXY(v, 7, 9), Vector3(7, 9, 3));
    EXPECT_EQ(Vector3Extension::NewYZ(v, 7, 9), Vector3(1, 7, 9));
    EXPECT_EQ(Vector3Extension::NewX(v, 7), Vector3(7, 2, 3));
    EXPECT_EQ(Vector3Extension::NewY(v, 7), Vector3(1, 7, 3));
    EXPECT_EQ(Vector3Extension::NewZ(v, 7), Vector3(1, 2, 7));
    EXPECT_EQ(Vector3Extension::ToVector2(v), Vector2(1, 2));
    EXPECT_EQ(Vector2Extension::ToVector3(Vector2(4, 5)), Vector3(4, 5, 0));
    EXPECT_EQ(Vector2Extension::NewX(Vector2(4, 5), 6), Vector2(6, 5));
    EXPECT_EQ(Vector2Extension::NewY(Vector2(4, 5), 6), Vector2(4, 6));
}

TEST(VectorExtensionTest, NamedConstants)
{
    EXPECT_EQ(Vector2Extension::half, Vector2(0.5f, 0.5f));
    EXPECT_EQ(Vector2Extension::down + Vector2Extension::up, Vector2Extension::zero);
    EXPECT_EQ(Vector2Extension::left + Vector2Extension::right + Vector2Extension::one, Vector2(1, 1));
    EXPECT_EQ(Vector3Extension::back, Vector3(0, 0, -1));
    EXPECT_EQ(Vector3Extension::forward + Vector3Extension::back, Vector3Extension::zero);
    // Sums cover several constants at once: (-1, 0, 0) + (0, 1, 0) + (1, 1, 1) gives (0, 2, 1).
    EXPECT_EQ(Vector3Extension::left + Vector3Extension::up + Vector3Extension::one, Vector3(0, 2, 1));
    EXPECT_EQ(Vector3Extension::right + Vector3Extension::down, Vector3(1, -1, 0));
}

}  // namespace
