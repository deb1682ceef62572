/*
 * Checks the RectTransform helpers that move the pivot without moving the rectangle, and the
 * sixteen anchor presets. The fixture builds a canvas of fixed size with one panel in it, which
 * the tests then change. Pivot tests compare world corners before and after the change; the preset
 * test walks a table of functions and expected anchors.
 */
#include "game/util/UIRectExtension.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class UIRectExtensionTest : public ::testing::Test {
protected:
    UIRectExtensionTest()
    {
        SceneObject& root = UIBuilder::createCanvas(engine.scene(), "Canvas");
        // The screen size is set and the canvas refreshed before the panel is created, so its
        // layout starts from a known parent size.
        root.getComponent<Canvas>()->setScreenSize({1080, 1920});
        root.getComponent<Canvas>()->refresh();
        // The scene owns the panel. The fixture holds a plain pointer, which stays usable because
        // the engine member lives as long as the test.
        rect = &UIBuilder::createRect("Panel", *root.getComponent<RectTransform>());
        rect->setSizeDelta({100, 50});
        rect->setAnchoredPosition({30, -40});
    }
    // Runs the change between two readings of the four corners and expects each to stay where it
    // was in x and y. The change is passed in so that the same check serves different pivots and
    // transforms.
    void expectScreenCornersStay(const std::function<void()>& change)
    {
        Vector3 before[4];
        Vector3 after[4];
        rect->worldCorners(before);
        change();
        rect->worldCorners(after);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(after[i].x, before[i].x, 1e-3f) << "corner " << i;
            EXPECT_NEAR(after[i].y, before[i].y, 1e-3f) << "corner " << i;
        }
    }

    Engine engine;
    RectTransform* rect = nullptr;
};

TEST_F(UIRectExtensionTest, SetPivotShiftsTheLocalPositionAndKeepsTheRectInPlace)
{
    // The pivot starts at the centre of the 100 by 50 panel. Moving it to the lower left corner
    // shifts it by half the size, so the local position must follow by (-50, -25) for the
    // rectangle to stay in place.
    const Vector3 start = rect->localPosition();
    expectScreenCornersStay([&] { UIRectExtension::SetPivot(*rect, {0.0f, 0.0f}); });
    EXPECT_EQ(rect->pivot(), Vector2(0.0f, 0.0f));
    EXPECT_NEAR(rect->localPosition().x, start.x - 50.0f, 1e-4f);
    EXPECT_NEAR(rect->localPosition().y, start.y - 25.0f, 1e-4f);
}

TEST_F(UIRectExtensionTest, SetPivotOnATurnedRectShiftsAlongItsAxes)
{
    // A quarter turn maps (x, y) to (-y, x), so the shift of (-50, -25) along the panel's own axes
    // becomes (25, -50) in the parent's.
    rect->setLocalRotation(90.0f);
    const Vector3 start = rect->localPosition();
    expectScreenCornersStay([&] { UIRectExtension::SetPivot(*rect, {0.0f, 0.0f}); });
    EXPECT_NEAR(rect->localPosition().x, start.x + 25.0f, 1e-4f);
    EXPECT_NEAR(rect->localPosition().y, start.y - 50.0f, 1e-4f);
}

TEST_F(UIRectExtensionTest, SetPivotOnAScaledTurnedRectStillKeepsItInPlace)
{
    // The shift must be scaled first and turned afterwards. Going from pivot (0.5, 0.5) to (1,
    // 0.25) is (50, -12.5) in the panel's units, (100, -6.25) after scaling, and only then rotated
    // by 30 degrees. With unequal scales the other order would move the corners.
    rect->setLocalRotation(30.0f);
    rect->setLocalScale({2.0f, 0.5f, 1.0f});
    expectScreenCornersStay([&] { UIRectExtension::SetPivot(*rect, {1.0f, 0.25f}); });
    // This starts from the pivot set just before, so it checks the way back from an off-centre
    // pivot.
    expectScreenCornersStay([&] { UIRectExtension::SetPivot(*rect, {0.5f, 0.5f}); });
}

// Pairs a preset function with the anchors it must set.
struct Preset {
    void (*apply)(RectTransform&);
    Vector2 min;
    Vector2 max;
};

// Anchors are fractions of the parent, with 0 at the left or bottom and 1 at the right or top.
// Equal min and max on an axis pin the panel to one position there; 0 and 1 stretch it along that
// axis. Top stretch, for example, spans x from 0 to 1 at y = 1.
const Preset presets[] = {
    {UIRectExtension::SetTopLeftAnchor, {0, 1}, {0, 1}},
    {UIRectExtension::SetTopCenterAnchor, {0.5f, 1}, {0.5f, 1}},
    {UIRectExtension::SetTopRightAnchor, {1, 1}, {1, 1}},
    {UIRectExtension::SetTopStretchAnchor, {0, 1}, {1, 1}},
    {UIRectExtension::SetMiddleLeftAnchor, {0, 0.5f}, {0, 0.5f}},
    {UIRectExtension::SetMiddleCenterAnchor, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {UIRectExtension::SetMiddleRightAnchor, {1, 0.5f}, {1, 0.5f}},
    {UIRectExtension::SetMiddleStretchAnchor, {0, 0.5f}, {1, 0.5f}},
    {UIRectExtension::SetBottomLeftAnchor, {0, 0}, {0, 0}},
    {UIRectExtension::SetBottomCenterAnchor, {0.5f, 0}, {0.5f, 0}},
    {UIRectExtension::SetBottomRightAnchor, {1, 0}, {1, 0}},
    {UIRectExtension::SetBottomStretchAnchor, {0, 0}, {1, 0}},
    {UIRectExtension::SetStretchLeftAnchor, {0, 0}, {0, 1}},
    {UIRectExtension::SetStretchCenterAnchor, {0.5f, 0}, {0.5f, 1}},
    {UIRectExtension::SetStretchRightAnchor, {1, 0}, {1, 1}},
    {UIRectExtension::SetStretchStretchAnchor, {0, 0}, {1, 1}},
};

TEST_F(UIRectExtensionTest, PresetsSetOnlyTheAnchors)
{
    // An unusual pivot makes it visible if a preset resets the pivot to the centre or to the
    // anchor.
    rect->setPivot({0.2f, 0.7f});
    for (const Preset& p : presets) {
        // Each preset starts from the same anchors, so one that sets nothing can't pass on values
        // left by the row before.
        UIRectExtension::SetMiddleCenterAnchor(*rect);
        p.apply(*rect);
        EXPECT_EQ(rect->anchorMin(), p.min);
        EXPECT_EQ(rect->anchorMax(), p.max);
        EXPECT_EQ(rect->pivot(), Vector2(0.2f, 0.7f));
        // Size delta and anchored position must keep the fixture's values, so a caller can choose
        // the anchors without losing the offsets already set.
        EXPECT_EQ(rect->sizeDelta(), Vector2(100, 50));
        EXPECT_NEAR(rect->anchoredPosition().x, 30.0f, 1e-3f);
        EXPECT_NEAR(rect->anchoredPosition().y, -40.0f, 1e-3f);
    }
}

}  // namespace
