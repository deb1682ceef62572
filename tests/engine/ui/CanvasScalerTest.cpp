/*
 * Checks how a canvas gets its scale factor, from screen and reference sizes in one mode and from
 * a fixed number in the other. No engine is needed, as the first is a static function and the
 * second asks a scaler that belongs to no object.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ScaleCase {
    Vector2 screen;
    Vector2 reference;
    // 0 takes the width ratio, 1 the height ratio, and values between blend the two.
    float match;
    float factor;
};

// The blend is geometric: ratios 2 and 1 at 0.5 give the square root of 2, not 1.5. A zero size on
// either side gives 1.
const ScaleCase scaleCases[] = {
    {{1080, 1920}, {1080, 1920}, 0.5f, 1.0f},
    {{540, 960}, {1080, 1920}, 0.5f, 0.5f},
    {{1080, 1920}, {540, 1920}, 0.0f, 2.0f},    // width only
    {{1080, 1920}, {540, 1920}, 1.0f, 1.0f},    // height only
    {{1080, 1920}, {540, 1920}, 0.5f, std::sqrt(2.0f)},
    {{1440, 1920}, {480, 320}, 0.5f, std::sqrt(3.0f * 6.0f)},
    {{1440, 1920}, {320, 480}, 0.5f, std::sqrt(4.5f * 4.0f)},  // swapped reference: the same factor
    {{0, 1920}, {1080, 1920}, 0.5f, 1.0f},      // a minimised window keeps the identity
    {{1080, 1920}, {0, 0}, 0.5f, 1.0f},
};

TEST(CanvasScalerTest, ScaleWithScreenSizeBlendsWidthAndHeightRatios)
{
    for (const ScaleCase& c : scaleCases)
        EXPECT_NEAR(CanvasScaler::scaleWithScreenSize(c.screen, c.reference, c.match), c.factor, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " ref " << c.reference.x << "x" << c.reference.y << " match " << c.match;
}

TEST(CanvasScalerTest, ConstantPixelSizeIgnoresTheScreen)
{
    CanvasScaler scaler;
    scaler.setScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.setConstantScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(scaler.scaleFactorFor({100, 100}), 2.0f);
    // Zero is not usable as a scale and reads back as 1.
    scaler.setConstantScaleFactor(0.0f);
    EXPECT_FLOAT_EQ(scaler.scaleFactorFor({100, 100}), 1.0f);
    // Out of range, so it is clamped to 1.
    scaler.setMatchWidthOrHeight(3.0f);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), 1.0f);
}

}  // namespace
