/*
 * Checks how anchors, pivot, size delta and anchored position give a rect its local rectangle, its
 * position in the parent and its place on the screen. Most tests set values and read the results
 * straight away, without a canvas refresh, so the getters must already reflect the latest change,
 * also one made to the parent. Others check what stays the same when a parent is resized, a rect
 * is moved to a new parent or its anchors change. Revision numbers show whether a rect was laid
 * out again.
 */
#include "UIFixture.h"

#include <cmath>

namespace {

// Compares field by field, so that a failure tells which of the four is off. eps is an absolute
// tolerance in the rect's own units.
void expectRect(const Rect& actual, const Rect& expected, float eps = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.width, expected.width, eps);
    EXPECT_NEAR(actual.height, expected.height, eps);
}

// The size is the parent's size times the anchor span, plus sizeDelta. The rect starts at minus
// pivot times size, and the pivot lies at its own fraction between the anchors, moved by
// anchoredPosition. For "left half" the span is 0.5 x 1, so the size is 200 x 200 and the rect
// starts at (-100, -100). The anchors run from x = -200 to 0, which puts the pivot at x = -100.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;             // local, relative to the pivot
    Vector2 localPosition; // the pivot relative to the parent's pivot
};

// Parent: 400 x 200 with its pivot at its centre, so its rect runs from (-200, -100) to (200, 100).
const LayoutCase layoutCases[] = {
    {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
    {"lower-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5}, {0, 0, 100, 50}, {-195, -95}},
    {"upper-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -10}, {-80, -40, 80, 40}, {190, 90}},
    {"full stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-190, -90, 380, 180}, {0, 0}},
    {"full stretch, pivot low-left", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 400, 200}, {-200, -100}},
    {"top stretch band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {-200, -60, 400, 60}, {0, 100}},
    {"middle-right, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {120, 30}, {-8, 0}, {-120, -15, 120, 30}, {192, 0}},
    {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -100, 200, 200}, {-100, 0}},
};

class RectLayoutTest : public UITest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, AnchorsPivotAndSizeGiveTheRectangle)
{
    const LayoutCase& c = GetParam();
    RectTransform& parent = makeRect("parent", {400, 200});
    RectTransform& r = makeRect("child", {}, {}, &parent);
    r.setAnchors(c.anchorMin, c.anchorMax);
    r.setPivot(c.pivot);
    r.setSizeDelta(c.sizeDelta);
    r.setAnchoredPosition(c.anchoredPosition);
    expectRect(r.rect(), c.rect);
    EXPECT_NEAR(r.localPosition().x, c.localPosition.x, 1e-3f);
    EXPECT_NEAR(r.localPosition().y, c.localPosition.y, 1e-3f);
    // The anchored position must read back as it was set, although the local position differs from
    // it wherever the anchors are off centre.
    EXPECT_NEAR(r.anchoredPosition().x, c.anchoredPosition.x, 1e-3f);
    EXPECT_NEAR(r.anchoredPosition().y, c.anchoredPosition.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTest, ::testing::ValuesIn(layoutCases),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique. "left half" becomes "left_half"; a
                             // new case must still differ from the others after this replacement.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

using RectTransformTest = UITest;

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionAndStretchesChildren)
{
    RectTransform& parent = makeRect("parent", {400, 200});
    RectTransform& corner = makeRect("corner", {50, 50}, {}, &parent);
    corner.setAnchors({1, 1}, {1, 1});
    corner.setAnchoredPosition({-25, -25});
    RectTransform& fill = makeRect("fill", {}, {}, &parent);
    fill.setAnchors({0, 0}, {1, 1});
    fill.setSizeDelta({-10, -10});

    // Only the parent changes here; both children must follow without being touched themselves.
    parent.setSizeDelta({600, 300});
    EXPECT_EQ(corner.anchoredPosition(), Vector2(-25, -25));
    // The parent's upper-right corner is now at (300, 150) from its pivot, and the offset of -25
    // gives (275, 125).
    EXPECT_NEAR(corner.localPosition().x, 275.0f, 1e-3f);
    EXPECT_NEAR(corner.localPosition().y, 125.0f, 1e-3f);
    expectRect(fill.rect(), {-295, -145, 590, 290});
}

TEST_F(RectTransformTest, ChangingAnchorsOrPivotKeepsTheAnchoredPosition)
{
    RectTransform& parent = makeRect("parent", {400, 200});
    RectTransform& r = makeRect("r", {100, 50}, {30, 0}, &parent);
    r.setAnchors({0, 0.5f}, {0, 0.5f});
    EXPECT_EQ(r.anchoredPosition(), Vector2(30, 0));
    // The anchor moved to the parent's left edge at -200, so the kept offset of 30 now gives -170:
    // the rect itself moves.
    EXPECT_NEAR(r.localPosition().x, -170.0f, 1e-3f);
    r.setPivot({0, 0.5f});
    EXPECT_EQ(r.anchoredPosition(), Vector2(30, 0));
    // The pivot is now on the left edge, so the local rect starts at x = 0. Since the offset stays
    // 30, the rectangle shifts right by half its width.
    expectRect(r.rect(), {0, -25, 100, 50});
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPosition)
{
    RectTransform& a = makeRect("a", {300, 300}, {-200, 0});
    RectTransform& b = makeRect("b", {300, 300}, {250, 400});
    RectTransform& moved = makeRect("moved", {100, 100}, {10, 10}, &a);
    const Vector3 before = moved.transform().position();
    moved.transform().setParent(&b.transform(), true);
    const Vector3 after = moved.transform().position();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    // From the canvas centre the rect is at (-200 + 10, 0 + 10) = (-190, 10). Measured from b at
    // (250, 400) that is (-440, -390).
    EXPECT_NEAR(moved.anchoredPosition().x, -440.0f, 1e-3f);
    EXPECT_NEAR(moved.anchoredPosition().y, -390.0f, 1e-3f);
    // And it still follows its new parent afterwards.
    b.setAnchoredPosition({250, 500});
    EXPECT_NEAR(moved.transform().position().y, before.y + 100.0f, 1e-3f);
}

TEST_F(RectTransformTest, ScreenRectFollowsTheCanvasScale)
{
    // Half the reference resolution: one canvas unit is half a pixel.
    canvas->setScreenSize({540, 960});
    // The scale factor is read after a refresh, which takes in the new screen size.
    canvas->refresh();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    RectTransform& r = makeRect("r", {200, 100}, {100, 0});
    expectRect(r.screenRect(), {270 + 50 - 50, 480 - 25, 100, 50});
    // Window pixels count from the top: the upper edge at 505 becomes 960 - 505 = 455. The rect is
    // centred vertically, so this equals its screen y.
    expectRect(r.windowPixelRect(), {270, 960 - 505, 100, 50});

    RectTransform& corner = makeRect("corner", {100, 100});
    corner.setAnchors({0, 1}, {0, 1});
    corner.setPivot({0, 1});
    corner.setAnchoredPosition({0, 0});
    // 100 units are 50 pixels here, hanging down from the upper edge at 960.
    expectRect(corner.screenRect(), {0, 910, 50, 50});
}

TEST_F(RectTransformTest, RotatedAndScaledRectsCoverTheirTurnedShape)
{
    RectTransform& r = makeRect("r", {200, 100}, {0, 0});
    r.setLocalRotation(90.0f);
    r.setLocalScale({2, 2, 1});
    // 400 x 200 turned a quarter: 200 wide, 400 tall, around the screen centre (540, 960).
    expectRect(r.screenRect(), {440, 760, 200, 400});
    // Tells the turned shape from the unturned one: turned it reaches from y = 760 to 1160,
    // unturned only from 860 to 1060.
    EXPECT_TRUE(r.containsScreenPoint({540, 1150}));
    // The opposite check: unturned the rect would reach from x = 340 to 740 and contain this
    // point, turned it ends at 640.
    EXPECT_FALSE(r.containsScreenPoint({700, 960}));
    r.setLocalScale({0, 0, 1});
    // At zero scale the rect has no area, so even the point at its centre must miss.
    EXPECT_FALSE(r.containsScreenPoint({540, 960}));
}

TEST_F(RectTransformTest, MovingARectDoesNotRelayoutItsChildren)
{
    RectTransform& parent = makeRect("parent", {400, 200});
    RectTransform& child = makeRect("child", {}, {}, &parent);
    child.setAnchors({0, 0}, {1, 1});
    // Called for its effect, not its result: any layout still pending is done before the revisions
    // are noted.
    child.rect();
    const auto parentRevision = parent.revision();
    const auto childRevision = child.revision();
    parent.setAnchoredPosition({100, 100});
    parent.setLocalScale({0.5f, 0.5f, 1});
    child.rect();
    EXPECT_EQ(parent.revision(), parentRevision);
    EXPECT_EQ(child.revision(), childRevision);
    parent.setSizeDelta({500, 200});
    EXPECT_FLOAT_EQ(child.rect().width, 500.0f);
    // Only a difference is asked for; how far the revision moves is left open.
    EXPECT_NE(child.revision(), childRevision);
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsAccountsForTheStretch)
{
    RectTransform& parent = makeRect("parent", {400, 200});
    RectTransform& r = makeRect("r", {}, {}, &parent);
    r.setAnchors({0, 0}, {0.5f, 1});
    r.setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    r.setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    // The anchors alone span 200 x 200 of the parent, so the size delta makes up the rest: 300 -
    // 200 = 100 and 50 - 200 = -150.
    EXPECT_EQ(r.sizeDelta(), Vector2(100, -150));
    EXPECT_EQ(r.rect().size(), Vector2(300, 50));
}

}  // namespace
