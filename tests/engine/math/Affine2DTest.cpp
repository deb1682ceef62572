/*
 * Checks how 2D affine transforms place points, undo themselves, combine and report their rotation
 * and scale. Hand-worked cases cover the placement, and a scale of zero covers the transforms that
 * cannot be undone. Points are compared with a small tolerance because turns computed in floats
 * are rarely exact.
 */
#include "engine/math/Affine2D.h"

#include <gtest/gtest.h>

namespace {

void expectNear(Vector2 a, Vector2 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(Affine2DTest, PlacesPointsAndMapsThemBack)
{
    struct Case {
        const char* name;
        Vector2 translation;
        float degrees;
        Vector2 scale;
        Vector2 point;
        Vector2 placed;
    };
    // The second case in steps: (1, 1) scaled by (2, 3) is (2, 3), a quarter turn makes it (-3,
    // 2), and moving by (10, 0) gives (7, 2).
    const Case cases[] = {
        {"identity", {0, 0}, 0.0f, {1, 1}, {3, 4}, {3, 4}},
        {"scale, then turn a quarter, then move", {10, 0}, 90.0f, {2, 3}, {1, 1}, {7, 2}},
        {"mirror", {0, 0}, 0.0f, {-1, 1}, {2, 5}, {-2, 5}},
        {"half turn", {1, 1}, 180.0f, {1, 1}, {1, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Affine2D m = Affine2D::trs(c.translation, c.degrees, c.scale);
        expectNear(m.apply(c.point), c.placed);
        // Vectors take the scale and turn but not the translation.
        expectNear(m.applyVector(c.point), c.placed - c.translation);
        Affine2D inverse;
        ASSERT_TRUE(m.invert(inverse));
        expectNear(inverse.apply(c.placed), c.point);
        expectNear((inverse * m).apply(c.point), c.point);
    }
}

TEST(Affine2DTest, ComposesRightToLeftAndReadsBackRotationAndScale)
{
    const Affine2D parent = Affine2D::trs({5, 0}, 90.0f, {2, 2});
    const Affine2D child = Affine2D::trs({1, 0}, 30.0f, {1, 0.5f});
    const Affine2D world = parent * child;
    expectNear(world.apply({0, 0}), parent.apply(child.apply({0, 0})));
    expectNear(world.apply({2, -1}), parent.apply(child.apply({2, -1})));
    // Angles add, 90 + 30, and scales multiply per axis: 2 * 1 and 2 * 0.5. The parent's equal
    // scale on both axes keeps the product free of shear.
    EXPECT_NEAR(world.rotationDegrees(), 120.0f, 1e-3f);
    EXPECT_NEAR(world.scaleX(), 2.0f, 1e-4f);
    EXPECT_NEAR(world.scaleY(), 1.0f, 1e-4f);
    EXPECT_FALSE(world.isAxisAligned());
    EXPECT_TRUE(Affine2D::trs({3, 3}, 0.0f, {2, 1}).isAxisAligned());
}

TEST(Affine2DTest, ACollapsedMapHasNoInverse)
{
    for (const Vector2 scale : {Vector2{0, 1}, Vector2{1, 0}, Vector2{0, 0}}) {
        const Affine2D m = Affine2D::trs({4, 2}, 45.0f, scale);
        EXPECT_TRUE(m.isCollapsed());
        Affine2D untouched = Affine2D::trs({7, 7}, 0.0f, {1, 1});
        EXPECT_FALSE(m.invert(untouched));
        // A failed invert must leave its output argument as it was.
        EXPECT_EQ(untouched.tx, 7.0f);
    }
}

}  // namespace
