/*
 * Checks how a vertical layout group and a content size fitter size and stack rects, and when a
 * text label builds its layout again. Most tests build rects under the fixture's 1080 x 1920
 * canvas, call canvas->refresh(), and only then read rect() or screenRect(), because the refresh
 * is what runs the layout. After a change they refresh again and compare with sums of padding,
 * spacing and child sizes. The last test calls layout() on a label directly and counts the builds.
 * Screen y grows upward, so the top of the screen is 1920.
 */
#include "UIFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// Without a render system labels measure with DejaVu Sans' proportions: 0.56 of the size per
// character and 1.164 of the size per line.
constexpr float CharWidth = 10.0f * 0.56f;
constexpr float LineHeight = 10.0f * (0.928f + 0.236f);

// Shares the panel and label builders. group and fitter stay null until panel() runs, and a second
// call would point them at the newer panel.
class LayoutTest : public UITest {
protected:
    // A panel in the upper-left corner that fits its stacked content, as the debug overlays use.
    RectTransform& panel(VerticalLayoutGroup::Alignment alignment = VerticalLayoutGroup::Alignment::UpperLeft)
    {
        RectTransform& p = makeRect("Top Left", {0, 0});
        // Anchor (0, 1) is the upper-left corner, so the panel grows right and down from there as
        // its content grows.
        UIBuilder::place(p, {0, 1}, {0, 0});
        group = &p.sceneObject().addComponent<VerticalLayoutGroup>();
        group->setPadding({2, 2, 2, 2});
        group->setSpacing(1);
        group->setChildAlignment(alignment);
        group->setStretchWidth(true);
        group->setStretchHeight(true);
        fitter = &p.sceneObject().addComponent<ContentSizeFitter>();
        // With both directions fitted, the panel's size comes from its children, not from the zero
        // size it was made with.
        fitter->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        return p;
    }
    Text& label(RectTransform& parent, const char* text)
    {
        Text& t = UIBuilder::createText("label", parent, text, 10.0f);
        t.setAlignment(Text::HorizontalAlignment::Left, Text::VerticalAlignment::Top);
        return t;
    }
    VerticalLayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

TEST_F(LayoutTest, AFittedPanelWrapsItsStackedContent)
{
    RectTransform& p = panel();
    Text& fps = label(p, "FPS: 30");
    Text& log = label(p, "<b>x</b>");
    RectTransform& box = makeRect("box", {50, 20}, {}, &p);
    canvas->refresh();

    // The seven characters of "FPS: 30" take 39.2, so the 50 wide box decides the width and the
    // panel becomes 54 wide.
    const float widest = std::max(7 * CharWidth, 50.0f);
    EXPECT_NEAR(p.rect().width, 2 + 2 + widest, 1e-3f);
    // Three children have two gaps between them: 4 + 23.28 + 20 + 2 = 49.28.
    EXPECT_NEAR(p.rect().height, 2 + 2 + LineHeight * 2 + 20 + 2 * 1, 1e-3f);
    // Stretched to the inner width, stacked from the upper-left inside the padding.
    for (RectTransform* child : {&fps.rectTransform(), &log.rectTransform(), &box})
        EXPECT_NEAR(child->rect().width, widest, 1e-3f);
    const Rect screen = p.screenRect();
    EXPECT_NEAR(screen.x, 0.0f, 1e-3f);
    EXPECT_NEAR(screen.yMax(), 1920.0f, 1e-3f);
    EXPECT_NEAR(fps.rectTransform().screenRect().x, 2.0f, 1e-3f);
    EXPECT_NEAR(fps.rectTransform().screenRect().yMax(), 1920.0f - 2.0f, 1e-3f);
    EXPECT_NEAR(log.rectTransform().screenRect().yMax(), 1920.0f - 2.0f - LineHeight - 1.0f, 1e-3f);
    // The box is last in the stack, so its lower edge rests on the bottom padding: 1920 - 49.28 +
    // 2 = 1872.72.
    EXPECT_NEAR(box.screenRect().y, 1920.0f - p.rect().height + 2.0f, 1e-3f);

    // Longer text widens the panel at the next layout; hidden children take no room.
    fps.setText("FPS: 30 [33.33 MS]");
    // Hiding the box removes its height and also one gap. The new text is 18 characters or 100.8
    // wide, so the panel becomes 104.8 x 28.28.
    box.sceneObject().setActive(false);
    canvas->refresh();
    EXPECT_NEAR(p.rect().width, 2 + 2 + 18 * CharWidth, 1e-3f);
    EXPECT_NEAR(p.rect().height, 2 + 2 + LineHeight * 2 + 1, 1e-3f);
}

TEST_F(LayoutTest, AnEmptyGroupIsJustItsPadding)
{
    RectTransform& p = panel();
    canvas->refresh();
    // Without children there is no gap to count either, so the spacing of 1 must not show up in
    // the size.
    EXPECT_EQ(p.rect().size(), Vector2(4, 4));
}

TEST_F(LayoutTest, AlignmentPlacesAStackThatDoesNotFill)
{
    struct Case {
        VerticalLayoutGroup::Alignment alignment;
        Vector2 lowerLeft;  // of the child, relative to the group's lower-left corner
    };
    // Offsets are measured upward from the group's lower edge, so UpperLeft gives y = 150. The
    // padding is equal on all sides and cancels out in the centre: (100, 80).
    const Case cases[] = {
        {VerticalLayoutGroup::Alignment::UpperLeft, {10, 200 - 10 - 40}},
        {VerticalLayoutGroup::Alignment::MiddleCenter, {(300 - 100) * 0.5f, (200 - 40) * 0.5f}},
        {VerticalLayoutGroup::Alignment::LowerRight, {300 - 10 - 100, 10}},
    };
    for (const Case& c : cases) {
        RectTransform& area = makeRect("area", {300, 200});
        VerticalLayoutGroup& g = area.sceneObject().addComponent<VerticalLayoutGroup>();
        g.setPadding({10, 10, 10, 10});
        // Width stretching is on by default. Left on, it would widen the child to the inner 280
        // and hide any horizontal alignment.
        g.setStretchWidth(false);
        g.setChildAlignment(c.alignment);
        RectTransform& child = makeRect("child", {100, 40}, {}, &area);
        canvas->refresh();
        const Rect a = area.screenRect();
        const Rect r = child.screenRect();
        EXPECT_NEAR(r.x - a.x, c.lowerLeft.x, 1e-3f);
        EXPECT_NEAR(r.y - a.y, c.lowerLeft.y, 1e-3f);
        // Removes this case's area and runs a frame before the next case builds its own.
        area.sceneObject().destroy();
        idle(1);
    }
}

TEST_F(LayoutTest, StretchHeightSharesTheSpareHeight)
{
    RectTransform& area = makeRect("area", {300, 200});
    VerticalLayoutGroup& g = area.sceneObject().addComponent<VerticalLayoutGroup>();
    g.setSpacing(20);
    g.setStretchHeight(true);
    RectTransform& a = makeRect("a", {50, 40}, {}, &area);
    RectTransform& b = makeRect("b", {50, 60}, {}, &area);
    canvas->refresh();
    EXPECT_NEAR(a.rect().height, 40 + 40, 1e-3f);  // (200 - 100 - 20) / 2 each
    // The spare 80 is split equally, not by size: shares in proportion would have been 32 and 48.
    EXPECT_NEAR(b.rect().height, 60 + 40, 1e-3f);
    EXPECT_NEAR(a.rect().width, 300, 1e-3f);
}

TEST_F(LayoutTest, AFitterSizesAWrappingLabelToItsLines)
{
    Text& t = UIBuilder::createText("t", canvasRect(), "aaaa bbbb cccc", 10.0f);
    t.setWrap(true);
    ContentSizeFitter& f = t.sceneObject().addComponent<ContentSizeFitter>();
    f.setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Leaves room for ten characters, 56 units. "aaaa bbbb" takes nine and fits, "cccc" would make
    // it fourteen, so it wraps to a second line.
    t.rectTransform().setSizeDelta({10 * CharWidth, 0});
    canvas->refresh();
    EXPECT_NEAR(t.rectTransform().rect().height, 2 * LineHeight, 1e-3f);
    EXPECT_NEAR(t.preferredWidth(), 14 * CharWidth, 1e-3f);  // the unwrapped width
    // The width must be settled before the height: at 78.4 wide the text fits on one line, and a
    // height taken from the old width would still be two lines.
    f.setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    canvas->refresh();
    EXPECT_NEAR(t.rectTransform().rect().width, 14 * CharWidth, 1e-3f);
    EXPECT_NEAR(t.rectTransform().rect().height, LineHeight, 1e-3f);
}

TEST_F(LayoutTest, LayoutFollowsChildrenAndControllersThatComeGoAndReorder)
{
    // The canvas keeps its layout controllers between refreshes; every kind of change must reach it.
    RectTransform& p = panel();
    RectTransform& first = makeRect("first", {50, 20}, {}, &p);
    canvas->refresh();
    EXPECT_NEAR(p.rect().height, 2 + 2 + 20, 1e-3f);

    RectTransform& second = makeRect("second", {30, 10}, {}, &p);
    canvas->refresh();
    EXPECT_NEAR(p.rect().height, 2 + 2 + 20 + 1 + 10, 1e-3f);

    second.setAsFirstSibling();
    canvas->refresh();
    EXPECT_GT(first.screenRect().yMax(), 0.0f);
    // With y growing upward, "below" means that the upper edge of first is under the lower edge of
    // second, which now leads the stack.
    EXPECT_LT(first.screenRect().yMax(), second.screenRect().yMin() + 1e-3f);

    first.sceneObject().setActive(false);
    canvas->refresh();
    EXPECT_NEAR(p.rect().height, 2 + 2 + 10, 1e-3f);

    // A nested panel made later, itself fitted: sized before the outer one takes its height.
    RectTransform& inner = makeRect("inner", {0, 0}, {}, &p);
    // This group gets no padding or spacing, so the inner panel is exactly as high as its content,
    // 40.
    inner.sceneObject().addComponent<VerticalLayoutGroup>();
    auto& innerFit = inner.sceneObject().addComponent<ContentSizeFitter>();
    innerFit.setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    makeRect("content", {10, 40}, {}, &inner);
    canvas->refresh();
    EXPECT_NEAR(inner.rect().height, 40, 1e-3f);
    EXPECT_NEAR(p.rect().height, 2 + 2 + 10 + 1 + 40, 1e-3f);

    // From here on fitter must not be used. With it the panel would grow to 2 + 2 + 70 + 1 + 40 =
    // 115; without it the height stays at 55.
    p.sceneObject().destroyComponent(*fitter);
    second.setSizeDelta({30, 70});
    canvas->refresh();
    EXPECT_NEAR(p.rect().height, 2 + 2 + 10 + 1 + 40, 1e-3f);  // no fitter: the size stays
}

TEST_F(LayoutTest, ALabelThatDidNotChangeIsNotLaidOutAgain)
{
    Text& t = UIBuilder::createText("t", canvasRect(), "<#FF0000FF>12,345</color> coins", 10.0f);
    // Builds once up front, so that the count noted next already includes the first build.
    t.layout();
    const auto builds = t.layoutBuilds();
    for (int i = 0; i < 5; ++i) {
        canvas->refresh();
        t.layout();
        t.preferredWidth();
    }
    // Setting the same text again must not count as a change, nor must a new colour, position or,
    // without wrapping, size.
    t.setText("<#FF0000FF>12,345</color> coins");
    t.setColor(Color(1, 1, 1, 0.5f));
    t.rectTransform().setAnchoredPosition({100, 100});
    t.rectTransform().setSizeDelta({900, 80});  // no wrap: the width does not matter
    t.layout();
    EXPECT_EQ(t.layoutBuilds(), builds);
    t.setText("12,346 coins");
    t.layout();
    t.layout();
    // The second layout() finds nothing changed, so the new text costs one build, not two.
    EXPECT_EQ(t.layoutBuilds(), builds + 1);
    t.setWrap(true);
    t.layout();
    // Now that the label wraps, its width matters and a resize costs a build. Calling layout()
    // after each change keeps the two from sharing one.
    t.rectTransform().setSizeDelta({500, 80});
    t.layout();
    EXPECT_EQ(t.layoutBuilds(), builds + 3);
}

}  // namespace
