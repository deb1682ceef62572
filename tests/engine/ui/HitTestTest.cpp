#include "UIFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIBuilder.h"

namespace {

class HitTest : public UITest {
protected:
    Image& image(const std::string& name, Vector2 size, Vector2 position, RectTransform* parent = nullptr)
    {
        RectTransform& r = makeRect(name, size, position, parent);
        return r.sceneObject().addComponent<Image>();
    }
    // Screen point of a canvas-unit offset from the screen centre (the canvas is at scale 1).
    static Vector2 at(float x, float y) { return {540.0f + x, 960.0f + y}; }
    std::string hitName(Vector2 p)
    {
        UIBehaviour* hit = events.raycast(p);
        return hit ? hit->sceneObject().name() : "none";
    }
};

TEST_F(HitTest, TheLastDrawnTargetUnderThePointerWins)
{
    Image& back = image("back", {400, 400}, {0, 0});
    image("child", {100, 100}, {-100, 0}, &back.rectTransform());
    image("front", {200, 200}, {100, 0});
    struct Case {
        Vector2 point;
        const char* hit;
    };
    const Case cases[] = {
        {at(150, 0), "front"},  // the later sibling covers the earlier one
        {at(-100, 0), "child"}, // children draw over their parent
        {at(-150, 150), "back"},
        {at(300, 0), "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitName(c.point), c.hit) << c.point.x << "," << c.point.y;
    // Moving the front one first in the order puts it underneath.
    back.transform().setAsLastSibling();
    EXPECT_EQ(hitName(at(150, 0)), "back");
}

// Where a tap reaches a rect: its centre when that is free, else a part that nothing else covers
// (its own children count as it); nowhere when it is covered whole or off the screen.
TEST_F(HitTest, AReachablePointIsAnUncoveredPartOnTheScreen)
{
    Image& dimmer = image("dimmer", {1080, 1920}, {0, 0});
    Image& label = image("label", {100, 100}, {0, 0}, &dimmer.rectTransform());
    const std::optional<Vector2> free = events.reachablePoint(dimmer.rectTransform());
    ASSERT_TRUE(free);
    EXPECT_EQ(*free, at(0, 0)) << "its own child does not cover it";

    Image& card = image("card", {800, 1200}, {0, 0});
    const std::optional<Vector2> around = events.reachablePoint(dimmer.rectTransform());
    ASSERT_TRUE(around);
    EXPECT_EQ(hitName(*around), "dimmer");
    EXPECT_FALSE(events.reachablePoint(label.rectTransform())) << "under the card";

    card.rectTransform().setSizeDelta({1080, 1920});
    EXPECT_FALSE(events.reachablePoint(dimmer.rectTransform())) << "covered whole";
    Image& off = image("off", {100, 100}, {0, -3000});
    EXPECT_FALSE(events.reachablePoint(off.rectTransform())) << "off the screen";
}

TEST_F(HitTest, RaycastSwitchesInactiveObjectsAndHiddenScreensLetHitsThrough)
{
    image("back", {400, 400}, {0, 0});
    Image& front = image("front", {200, 200}, {0, 0});
    front.setRaycastTarget(false);
    EXPECT_EQ(hitName(at(0, 0)), "back");
    front.setRaycastTarget(true);
    front.setEnabled(false);
    EXPECT_EQ(hitName(at(0, 0)), "back");
    front.setEnabled(true);
    front.sceneObject().setActive(false);
    EXPECT_EQ(hitName(at(0, 0)), "back");
    front.sceneObject().setActive(true);
    EXPECT_EQ(hitName(at(0, 0)), "front");
    // Screens hide by scale zero or by moving away, never by deactivation.
    front.rectTransform().setLocalScale({0, 0, 1});
    EXPECT_EQ(hitName(at(0, 0)), "back");
    front.rectTransform().setLocalScale({1, 1, 1});
    front.rectTransform().setAnchoredPosition({0, -1000});
    EXPECT_EQ(hitName(at(0, 0)), "back");
}

TEST_F(HitTest, MasksClipTheirChildrenButNotThemselves)
{
    image("world", {1080, 1920}, {0, 0});
    Image& window = image("window", {200, 200}, {0, 0});
    image("content", {600, 600}, {0, 0}, &window.rectTransform());
    EXPECT_EQ(hitName(at(250, 0)), "content");
    window.sceneObject().addComponent<RectMask>();
    EXPECT_EQ(hitName(at(250, 0)), "world");
    EXPECT_EQ(hitName(at(50, 0)), "content");
    window.setRaycastTarget(false);
    EXPECT_EQ(hitName(at(50, 0)), "content");
}

TEST_F(HitTest, CanvasesAreSearchedFromTheHighestSortOrder)
{
    image("low", {200, 200}, {0, 0});
    SceneObject& overlay = UIBuilder::createCanvas(engine.scene(), "Overlay", 10);
    Canvas& top = *overlay.getComponent<Canvas>();
    top.setScreenSize({1080, 1920});
    top.refresh();
    Image& high = UIBuilder::createImage("high", *overlay.getComponent<RectTransform>(), Color::white());
    high.rectTransform().setSizeDelta({200, 200});
    EXPECT_EQ(hitName(at(0, 0)), "high");
    top.setSortOrder(-1);
    EXPECT_EQ(hitName(at(0, 0)), "low");
    ASSERT_EQ(Canvas::activeCanvases().size(), 2u);
    EXPECT_EQ(Canvas::activeCanvases().front(), &top);
}

TEST_F(HitTest, RotatedTargetsAreHitInsideTheirTurnedShape)
{
    Image& bar = image("bar", {400, 40}, {0, 0});
    EXPECT_EQ(hitName(at(0, 150)), "none");
    bar.rectTransform().setLocalRotation(90.0f);
    EXPECT_EQ(hitName(at(0, 150)), "bar");
    EXPECT_EQ(hitName(at(150, 0)), "none");
}

TEST_F(HitTest, PointerOverUIFollowsThePointer)
{
    image("button", {200, 200}, {0, 0});
    pointerMove(at(0, 0));
    EXPECT_TRUE(events.isPointerOverUI());
    pointerMove(at(400, 0));
    EXPECT_FALSE(events.isPointerOverUI());
    // Asked between frames it looks again.
    Input::beginFrame();
    Input::movePointer(at(10, 10));
    EXPECT_TRUE(events.isPointerOverUI());
}

}  // namespace

// The canvas keeps each node's behaviours and child rects between passes; every kind of change to
// them must show in the next hit test.
TEST_F(HitTest, HitsFollowComponentsAndChildrenChangedAfterAPass)
{
    RectTransform& left = makeRect("left", {200, 200}, {-200, 0});
    RectTransform& right = makeRect("right", {200, 200}, {200, 0});
    Image& back = image("back", {300, 300}, {0, 0}, &left);
    back.transform().setAsFirstSibling();
    RectTransform& item = makeRect("item", {100, 100}, {}, &left);
    EXPECT_EQ(hitName(at(-200, 0)), "back");  // a pass over the nodes as they stand

    // A target added to an object already walked, and a second one after it: the later one wins.
    Image& first = item.sceneObject().addComponent<Image>();
    EXPECT_EQ(events.raycast(at(-200, 0)), &first);
    Image& second = item.sceneObject().addComponent<Image>();
    EXPECT_EQ(events.raycast(at(-200, 0)), &second);
    item.sceneObject().destroyComponent(second);
    EXPECT_EQ(events.raycast(at(-200, 0)), &first);

    // Moved to another parent: found under that one, keeping its Transform position.
    item.transform().setParent(&right.transform(), false);
    EXPECT_EQ(hitName(at(-200, 0)), "back");
    EXPECT_EQ(hitName(at(200, 0)), "item");

    // Without its rect the object is no longer part of the UI.
    item.sceneObject().destroyComponent(item);
    EXPECT_EQ(hitName(at(200, 0)), "none");

    // An object removed and a new one made in its place.
    left.sceneObject().destroy();
    frames(1);
    EXPECT_EQ(hitName(at(-200, 0)), "none");
    image("new", {200, 200}, {-200, 0});
    EXPECT_EQ(hitName(at(-200, 0)), "new");
}

TEST_F(HitTest, AChildRectFollowsItsNewParentsSize)
{
    RectTransform& small = makeRect("small", {100, 100});
    RectTransform& large = makeRect("large", {400, 300});
    RectTransform& fill = makeRect("fill", {}, {}, &small);
    fill.setAnchors({0, 0}, {1, 1});
    fill.setSizeDelta({});
    EXPECT_EQ(fill.rect().size(), (Vector2{100, 100}));
    fill.transform().setParent(&large.transform(), false);
    EXPECT_EQ(fill.rect().size(), (Vector2{400, 300}));
    Transform& bare = small.transform();
    small.sceneObject().destroyComponent(small);
    fill.transform().setParent(&bare, false);
    EXPECT_EQ(fill.rect().size(), (Vector2{}));  // a parent without a rect lends no size
}

namespace {

// Counts the walks through the canvas: each one asks the root's behaviours whether they clip.
struct WalkCounter : UIBehaviour {
    bool clipsChildren() const override
    {
        ++walks;
        return false;
    }
    mutable int walks = 0;
};

// Asks twice in each frame's tick whether the pointer is over the UI, while asking is on.
struct PointerAsker : Component {
    void tick() override
    {
        if (!asking)
            return;
        for (int i = 0; i < 2; ++i)
            answers += EventSystem::current()->isPointerOverUI() ? 1 : 0;
    }
    bool asking = false;
    int answers = 0;
};

// The canvases are walked for the pointer only in a frame that needs the answer (a press, the
// wheel, a question), and once in such a frame however often it is asked.
TEST_F(HitTest, ThePointersHitIsLookedForOnlyWhenWantedAndOnceAFrame)
{
    image("button", {200, 200}, {0, 0});
    WalkCounter& counter = canvasRect().sceneObject().addComponent<WalkCounter>();
    PointerAsker& asker = engine.scene().createObject("asker").addComponent<PointerAsker>();
    pointerMove(at(0, 0));
    const int before = counter.walks;
    idle(3);
    EXPECT_EQ(counter.walks, before) << "no press, no wheel, no question";
    asker.asking = true;
    idle(2);
    EXPECT_EQ(counter.walks, before + 2) << "one walk a frame";
    EXPECT_EQ(asker.answers, 4) << "over the button each time";
    asker.asking = false;
    pointerDown(at(0, 0));
    EXPECT_GT(counter.walks, before + 2) << "a press looks for its target";
}

}  // namespace
