/*
 * Drives a snapping pager inside a scroll view and compares where the content comes to rest, which
 * page is current and which pages were announced. pager() builds the scroll view, its pages and
 * the component, and leaves `view` on the newest one, which content() and pagePosition() read.
 * Frames, pointer events or direct calls then move the content, and settle() runs frames until the
 * glide ends. A test that needs a second pager calls drop() first.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBuilder.h"
#include "game/progress/UIScrollRectSnapScroll.h"
#include "tests/engine/ui/UIFixture.h"

#include <string>
#include <vector>

namespace {

using Settings = UIScrollRectSnapScroll::SceneSettings;

// The centre of the 1080 x 1920 test screen, where the pager's view sits.
Vector2 at(float x, float y = 0.0f) { return {540.0f + x, 960.0f + y}; }

class UIScrollRectSnapScrollTest : public UITest {
protected:
    // A view of `viewSize` over `pages` pages of its size, and the pager on it.
    UIScrollRectSnapScroll& pager(Vector2 viewSize, int pages, Settings settings = {}, bool horizontal = true,
                                  bool vertical = false)
    {
        // View size and pages come before the component. Tests read the finished layout straight
        // after this helper with no frame in between, so a page added later would be missing from
        // it.
        ScrollRect& scroll = UIBuilder::createScrollView("Pager", canvasRect(), horizontal, vertical);
        scroll.rectTransform().setSizeDelta(viewSize);
        for (int i = 0; i < pages; ++i)
            UIBuilder::createImage("Page " + std::to_string(i + 1), *scroll.content(), Color::white())
                .rectTransform()
                .setSizeDelta(viewSize);
        view = &scroll;
        UIScrollRectSnapScroll& p = scroll.sceneObject().addComponent<UIScrollRectSnapScroll>(settings);
        // The listener joins after the component is added, so a page announced during addComponent
        // is not recorded. Tests that count glides clear the list first.
        p.onLerpToPage().addListener([this](int page) { glides.push_back(page); });
        return p;
    }
    Vector2 content() const { return view->content()->anchoredPosition(); }
    Vector2 pagePosition(int page) const
    {
        // Pages are created in order, so the child index is the page number counted from 0,
        // although the object names count from 1.
        const Transform& child = *view->content()->transform().child(page);
        return child.sceneObject().getComponent<RectTransform>()->anchoredPosition();
    }
    // The pager and its view go (at the end of a frame).
    void drop()
    {
        // Destruction completes only when a frame ends, hence the idle(1). `view` keeps its old
        // pointer afterwards, so nothing may read it until pager() sets it again.
        view->sceneObject().destroy();
        idle(1);
        glides.clear();
    }
    // Frames until the glide is over.
    void settle(const UIScrollRectSnapScroll& p)
    {
        // The bound of 300 frames, five seconds at 60 a second, keeps a glide that never ends from
        // hanging the run. The helper reports nothing itself; the caller's next check on the
        // position or page does.
        for (int i = 0; i < 300 && p.Lerping(); ++i)
            idle(1);
    }

    ScrollRect* view = nullptr;
    std::vector<int> glides;
};

TEST_F(UIScrollRectSnapScrollTest, PagesAreLaidOutInWholeUnitsAlongTheViewsAxis)
{
    // The width 320.7 is cut to 320, so five pages make 1600. Page centres run from -640 to 640 in
    // steps of 320, and the content takes the negated centre to show a page: 640 for page 0, -640
    // for page 4.
    UIScrollRectSnapScroll& across = pager({320.7f, 500.0f}, 5);
    EXPECT_TRUE(across.Horizontal());
    EXPECT_EQ(view->content()->sizeDelta(), Vector2(1600, 0));
    EXPECT_EQ(content(), Vector2(800, 0)) << "where the layout leaves it, before the first glide";
    EXPECT_EQ(pagePosition(0), Vector2(-640, 0));
    EXPECT_EQ(pagePosition(4), Vector2(640, 0));
    EXPECT_EQ(across.PagePositions(),
              (std::vector<Vector2>{{640, 0}, {320, 0}, {0, 0}, {-320, 0}, {-640, 0}}));
    // The view is wider than its pages: left elastic, it would pull them the rest of the way.
    view->setMovementType(ScrollRect::MovementType::Unrestricted);
    settle(across);
    EXPECT_EQ(content(), Vector2(640, 0));

    drop();
    Settings third;
    // Pages count from 0, so 2 is the last of the three.
    third.startPage = 2;
    UIScrollRectSnapScroll& down = pager({500.0f, 401.0f}, 3, third, false, true);
    EXPECT_FALSE(down.Horizontal());
    EXPECT_EQ(view->content()->sizeDelta(), Vector2(0, 1203));
    // The vertical axis runs the other way. The first page lies highest, at 401, so the content
    // must sink to -401 to show it and rise to 401 for the last.
    EXPECT_EQ(down.PagePositions(), (std::vector<Vector2>{{0, -401}, {0, 0}, {0, 401}}));
    EXPECT_EQ(pagePosition(0), Vector2(0, 401)) << "the first page on top";
    settle(down);
    EXPECT_EQ(down.CurrentPage(), 2);
    EXPECT_EQ(content(), Vector2(0, 401));
}

TEST_F(UIScrollRectSnapScrollTest, AViewScrollingBothWaysOrNeitherPagesHorizontally)
{
    // The pager corrects the scroll view's own flags: with both on it turns vertical off, with
    // both off it turns horizontal on.
    for (const bool both : {true, false}) {
        UIScrollRectSnapScroll& p = pager({300, 300}, 2, {}, both, both);
        EXPECT_TRUE(p.Horizontal());
        EXPECT_TRUE(view->horizontal());
        EXPECT_FALSE(view->vertical());
        drop();
    }
}

TEST_F(UIScrollRectSnapScrollTest, AGlideCoversItsRateOfTheWayEachSecondAndLandsExactly)
{
    UIScrollRectSnapScroll& p = pager({300, 300}, 3);
    // The glide to the start page must finish first. It puts the content at 300, which the
    // arithmetic below starts from.
    settle(p);
    glides.clear();
    // With three pages 7 is clamped to page 2, at -300. The first frame covers 600 * 25 / 60 = 250
    // units, which leaves the content at 50.
    p.LerpToPage(7);
    EXPECT_EQ(p.CurrentPage(), 2) << "clamped";
    EXPECT_EQ(glides, std::vector<int>{2});
    idle(1);
    // 25 per second at 60 frames a second: 5/12 of the 600 units in the first frame.
    EXPECT_NEAR(content().x, 300.0f - 600.0f * 25.0f / 60.0f, 1e-3f);
    settle(p);
    // The comparison allows no tolerance, so stopping close to -300 is not enough. The velocity
    // must be zero too, or the scroll view could carry the content on past the page.
    EXPECT_EQ(content(), Vector2(-300, 0));
    EXPECT_EQ(view->velocity(), Vector2{});
    p.LerpToPage(-3);
    EXPECT_EQ(p.CurrentPage(), 0);
}

// The fast swipe: shorter than the threshold time, longer than its distance and shorter than a
// page. Everything else goes to the nearest page. Each drag starts on the middle of five pages.
TEST_F(UIScrollRectSnapScrollTest, AReleasedDragGoesToTheNeighbourOnASwipeElseToTheNearestPage)
{
    struct Case {
        const char* name;
        int frames;   // between the drag's first move and its release
        float moved;  // units the content moves after the first move; negative is to the left
        int page;
    };
    // Page 2 rests with the content at 0, its neighbours at 320 and -320. Exactly 3 units is not
    // yet a swipe, so that drag falls back to page 2. At -500 page 4 is 140 away and page 3 is
    // 180, so a quick long drag may pass its neighbour. At -170 page 3 is 150 away and page 2 is
    // 170, while at -107 page 2 is still nearer.
    const Case cases[] = {
        {"quick 4 units left", 2, -4.0f, 3},
        {"quick 4 units right", 2, 4.0f, 1},
        {"quick exactly 3 units", 2, -3.0f, 2},
        {"quick a whole page", 2, -320.0f, 3},
        {"quick past a page and a half", 2, -500.0f, 4},
        {"slow a third of a page", 40, -107.0f, 2},
        {"slow past half a page", 40, -170.0f, 3},
        {"slow past half a page right", 40, 170.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings.startPage = 2;
        // At 60 frames a second 0.3 s is 18 frames, so the cases of 2 frames fall well inside the
        // limit and those of 40 well outside.
        settings.fastSwipeThresholdTime = 0.3f;
        UIScrollRectSnapScroll& p = pager({320, 320}, 5, settings);
        // A low threshold lets the move by a single unit below begin the drag, so almost none of
        // the travel is spent on starting it.
        events.setDragThreshold(1.0f);
        view->setMovementType(ScrollRect::MovementType::Unrestricted);
        settle(p);
        pointerDown(at(0));
        pointerMove(at(1));  // the drag begins here: its first move
        EXPECT_FALSE(p.Lerping());
        EXPECT_TRUE(p.Dragging());
        idle(c.frames - 1);
        pointerMove(at(1 + c.moved));
        pointerUp(at(1 + c.moved));
        EXPECT_FALSE(p.Dragging());
        settle(p);
        EXPECT_EQ(p.CurrentPage(), c.page);
        EXPECT_EQ(content(), p.PagePositions()[static_cast<size_t>(c.page)]);
        drop();
    }
}

TEST_F(UIScrollRectSnapScrollTest, ADragStopsARunningGlide)
{
    UIScrollRectSnapScroll& p = pager({320, 320}, 3);
    settle(p);
    p.LerpToPage(2);
    // One frame takes the content from 320 to about 53, far short of -320, so a glide is really
    // under way when the finger goes down.
    idle(1);
    pointerDown(at(0));
    pointerMove(at(-20));
    EXPECT_FALSE(p.Lerping());
    const float held = content().x;
    idle(5);
    EXPECT_EQ(content().x, held) << "the content stays under the finger";
    pointerUp(at(-20));
    // Letting go starts a new glide at once, before another frame runs.
    EXPECT_TRUE(p.Lerping());
}

TEST_F(UIScrollRectSnapScrollTest, TheButtonsAreDisabledAndDimmedAtTheEnds)
{
    // Fills in both buttons and their icons. The loop walks the addresses of the two button
    // fields, and comparing that address picks the matching icon field. It must run before
    // pager(), which takes the settings by value; the test's copy still points at the same
    // buttons.
    auto buttons = [this](Settings& settings) {
        for (Button** button : {&settings.previousPageButton, &settings.nextPageButton}) {
            *button = &UIBuilder::createButton("Button", canvasRect(), "");
            Image& icon = UIBuilder::createImage("Icon", (*button)->rectTransform(), Color::white());
            (button == &settings.previousPageButton ? settings.previousPageButtonChildImage
                                                    : settings.nextPageButtonChildImage) = &icon;
        }
    };
    Settings settings;
    buttons(settings);
    settings.childFadeAmount = 0.4f;
    UIScrollRectSnapScroll& p = pager({320, 320}, 3, settings);
    // Four numbers in order: previous button enabled, its icon's alpha, next button enabled, its
    // icon's alpha. A single comparison then shows the whole state when it fails.
    auto state = [&] {
        return std::vector<float>{settings.previousPageButton->interactable() ? 1.0f : 0.0f,
                                  settings.previousPageButtonChildImage->alpha(),
                                  settings.nextPageButton->interactable() ? 1.0f : 0.0f,
                                  settings.nextPageButtonChildImage->alpha()};
    };
    EXPECT_EQ(state(), (std::vector<float>{0, 0.4f, 1, 1}));
    // No frame runs between these calls and their checks, so the buttons have to follow the target
    // page at once and not wait for the content to arrive.
    p.NextPage();
    EXPECT_EQ(state(), (std::vector<float>{1, 1, 1, 1}));
    p.LastPage();
    EXPECT_EQ(p.CurrentPage(), 2);
    EXPECT_EQ(state(), (std::vector<float>{1, 1, 0, 0.4f}));
    p.NextPage();
    EXPECT_EQ(p.CurrentPage(), 2) << "stays on the last page";
    EXPECT_TRUE(p.OnLastPage());
    p.FirstPage();
    EXPECT_TRUE(p.OnFirstPage());
    EXPECT_EQ(state(), (std::vector<float>{0, 0.4f, 1, 1}));
    drop();

    // A single page is first and last at once, so both buttons are off. The fade is not set here,
    // which makes 0.6 the default.
    Settings one;
    buttons(one);
    pager({320, 320}, 1, one);
    EXPECT_FALSE(one.previousPageButton->interactable());
    EXPECT_FALSE(one.nextPageButton->interactable());
    EXPECT_FLOAT_EQ(one.previousPageButtonChildImage->alpha(), 0.6f);
    EXPECT_FLOAT_EQ(one.nextPageButtonChildImage->alpha(), 0.6f);
}

TEST_F(UIScrollRectSnapScrollTest, SetPageNoAnimationJumpsWithoutAGlideOrAPreview)
{
    UIScrollRectSnapScroll& p = pager({320, 320}, 4);
    glides.clear();
    // The glide to the start page has not run yet, so the jump must also cancel it. Page 2 of four
    // lies at -160, and the content is there without a frame passing.
    p.SetPageNoAnimation(2);
    EXPECT_FALSE(p.Lerping());
    EXPECT_EQ(content(), p.PagePositions()[2]);
    EXPECT_EQ(p.CurrentPage(), 2);
    EXPECT_EQ(glides, std::vector<int>{});
    p.SetPageNoAnimation(9);  // past the pages: the last one
    EXPECT_EQ(p.CurrentPage(), 3);
    EXPECT_EQ(content(), p.PagePositions()[3]);
    EXPECT_EQ(p.GetNearestPage(), 3);
}

TEST_F(UIScrollRectSnapScrollTest, TheNearestPageIsTheLowerOneOnATieAndAPagerWithoutPagesStaysPut)
{
    UIScrollRectSnapScroll& p = pager({320, 320}, 3);
    // The pages lie at 320, 0 and -320. At 160 pages 0 and 1 are both 160 away and the lower index
    // wins; at 159 page 1 is nearer by 2. No frame runs in between, so the pending glide cannot
    // move the content.
    view->content()->setAnchoredPosition({160, 0});  // halfway between pages 0 and 1
    EXPECT_EQ(p.GetNearestPage(), 0);
    view->content()->setAnchoredPosition({159, 0});
    EXPECT_EQ(p.GetNearestPage(), 1);
    drop();

    // With no pages, 0 is still reported as the current and nearest page though nothing stands
    // behind it. The calls must leave it alone, and the two idle frames put the pager's per-frame
    // work through the same case.
    UIScrollRectSnapScroll& empty = pager({320, 320}, 0);
    EXPECT_EQ(empty.PageCount(), 0);
    empty.NextPage();
    empty.LastPage();
    empty.SetPageNoAnimation(1);
    EXPECT_EQ(empty.CurrentPage(), 0);
    EXPECT_EQ(empty.GetNearestPage(), 0);
    idle(2);
}

}  // namespace
