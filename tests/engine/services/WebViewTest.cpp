/*
 * Drives a WebView from end to end: pages come from a local HTTP server, taps and drags go through
 * Input and the event system, and results are read back as rendered pixels, opened links and view
 * state. The fixture builds a canvas with a banner frame on one scene object and the view on
 * another, joined by setFrame(). A typical test loads a path, runs frames until the load ends,
 * calls show(), draws, and only then samples pixels or sends pointer input. Loading and showing
 * are separate steps, so several tests check what happens with just one of them done.
 */
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/services/WebView.h"
#include "engine/services/WebViewSurface.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/engine/net/TestPictures.h"
#include "tests/engine/render/RenderFixture.h"

#include <chrono>
#include <thread>

namespace {

// Used both in the page's href and in the expected list of opened links, so the two cannot drift
// apart.
constexpr const char* StoreLink = "https://play.example.com/store/apps/details?id=com.venmark.tower";

// A 320 x 50 house banner: a dark background, an icon, two lines of text and one link.
const std::string BannerPage = std::string(R"(<html><head><style>
  body { margin: 0; background: #1d3557; font-family: sans-serif; color: white; }
  img { float: left; margin: 5px; width: 40px; height: 40px; }
  .title { font-size: 16px; font-weight: bold; padding-top: 6px; }
  .cta { position: absolute; right: 8px; top: 12px; padding: 4px 8px; border-radius: 6px; font-size: 13px;
         background: #e63946; color: white; text-decoration: none; }
</style></head><body><img src="/icon.png"><div class="title">Tower Tumble</div><div>Stack to the clouds!</div>
<a class="cta" href=")") +
    StoreLink + R"(">PLAY FREE</a></body></html>)";

// A 360 x 200 screen at canvas scale 1, a banner frame of 320 x 50 at the bottom centre, an event
// system, an HTTP client and a local server with the pages.
class WebViewTest : public RenderTest {
protected:
    static constexpr int ScreenWidth = 360;
    static constexpr int ScreenHeight = 200;

    WebViewTest() : RenderTest(ScreenWidth, ScreenHeight)
    {
        Application::reset();
        Input::reset();
        engine.addModule(events);
        engine.addModule(client);
        SceneObject& root = engine.scene().createObject("AdCanvas");
        root.addComponent<RectTransform>();
        scaler = &root.addComponent<CanvasScaler>();
        scaler->setScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
        root.addComponent<Canvas>();
        frameRect = &engine.scene().createObject("HouseBanner", &root.transform()).addComponent<RectTransform>();
        // With anchors and pivot at the bottom centre, the 320 wide frame spans x 20 to 340 of the
        // 360 wide screen and fills its lowest 50 rows. The tests' sample points rely on this
        // placement.
        frameRect->setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        frameRect->setPivot({0.5f, 0.0f});
        frameRect->setSizeDelta({320.0f, 50.0f});
        view = &engine.scene().createObject("AdController").addComponent<WebView>();
        view->setFrame(*frameRect);
        serve();
    }
    // The event system and the client are members here, so they are destroyed before the base
    // class and its engine. They have to leave the engine first, or it would keep references to
    // dead modules.
    ~WebViewTest() override
    {
        engine.removeModule(client);
        engine.removeModule(events);
        Input::reset();
        Application::reset();
    }

    // Registers one route per situation. "/missing" is deliberately absent, so the server answers
    // it with 404.
    void serve()
    {
        httplib::Server& s = local.server();
        s.Get("/ad", [](const httplib::Request&, httplib::Response& res) { res.set_content(BannerPage, "text/html"); });
        s.Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngOf(40, 40, 255, 200, 0), "image/png");
        });
        s.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngOf(100, 50, 255, 0, 0), "image/png");
        });
        // Two blocks of 400 make a page 800 high. In a frame 50 high, that leaves 750 as the
        // largest scroll offset.
        s.Get("/long", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"(<body style="margin:0;background:#00ff00"><div style="height:400px"></div>
                <div style="height:400px;background:#0000ff"></div></body>)",
                            "text/html");
        });
        // The two links are blocks 25 high, one above the other: y 0 to 25 of the frame is the
        // javascript: link, y 25 to 50 the link to "/ad".
        s.Get("/links", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                R"html(<body style="margin:0"><a href="javascript:alert(1)" style="display:block;height:25px">x</a>
                <a href="/ad" style="display:block;height:25px">y</a></body>)html",
                "text/html");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        // 30u << 20 is 31,457,280 bytes, an answer the view is expected to refuse for its size.
        s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(30u << 20, 'x'), "text/html");
        });
        // The div tags are not closed, so each one nests inside the one before and the page is
        // 5000 elements deep although it is only 25,000 characters long.
        s.Get("/deep", [](const httplib::Request&, httplib::Response& res) {
            std::string page;
            for (int i = 0; i < 5000; ++i)
                page += "<div>";
            res.set_content(page, "text/html");
        });
    }

    // Frames until the load ended, with time for the server in between.
    void loadAndWait(const std::string& path)
    {
        view->load(local.url(path));
        // The loop needs load() to have set Loading by the time it returns; otherwise a Failed
        // state left by an earlier path would end the wait before one frame had run. The limit of
        // 3000 rounds keeps a stuck load from hanging the test: the state is then still Loading
        // and the caller's check fails.
        for (int i = 0; i < 3000 && view->loadState() == WebView::LoadState::Loading; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void draw() { system->render(); }
    // A point of the frame, from its top-left corner, in screen space for Input.
    Vector2 framePoint(float x, float y) const
    {
        const Rect r = frameRect->screenRect();
        // Screen space for Input has y growing upward, so the distance from the top is subtracted
        // from yMax. With the frame at the bottom of the screen, framePoint(100, 40) gives (120,
        // 10).
        return {r.x + x, r.yMax() - y};
    }
    // Window pixels count rows downward, so nothing is flipped here, unlike in framePoint(). In
    // the default layout framePixel(200, 45) reads window pixel (220, 195).
    Pixel framePixel(int x, int y) const
    {
        const Rect r = frameRect->windowPixelRect();
        return pixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
    }
    // Plays one frame of input. beginFrame() comes first so that what f reports belongs to the new
    // frame, and processInput() passes it to the scene before the frame runs. Calling it once per
    // step is what spreads a gesture over several frames.
    template <class F> void feed(F&& f)
    {
        Input::beginFrame();
        f();
        events.processInput();
        frames(1);
    }
    // Press and release land in the same input frame, so a tap has to be recognised without a
    // frame between them.
    void tap(Vector2 p)
    {
        feed([&] {
            Input::pressPointer(p);
            Input::releasePointer(p);
        });
    }
    // Takes six frames: a press, four moves of a quarter of the way each, and a release at the
    // place of the last move. From y 45 to y 5 the pointer moves 10 pixels per step.
    void drag(Vector2 from, Vector2 to)
    {
        feed([&] { Input::pressPointer(from); });
        for (int step = 1; step <= 4; ++step)
            feed([&] { Input::movePointer(from + (to - from) * (step / 4.0f)); });
        feed([&] { Input::releasePointer(to); });
    }

    // Declared before the client and therefore destroyed after it, so the server outlives the
    // client that sends requests to it.
    LocalHttpServer local;
    EventSystem events;
    HttpClient client;
    // These three pointers own nothing: the components belong to scene objects. Once a test
    // destroys such an object, its pointer must not be used again.
    CanvasScaler* scaler = nullptr;
    RectTransform* frameRect = nullptr;
    WebView* view = nullptr;
};

TEST_F(WebViewTest, ABannerPageShowsInItsFrameAndItsLinkOpensInTheBrowser)
{
    WebView::Settings settings;
    settings.openLinksExternally = true;
    view->setSettings(settings);
    loadAndWait("/ad");
    ASSERT_EQ(view->loadState(), WebView::LoadState::Loaded) << view->loadError();
    view->show();
    draw();
    system->saveScreenshot(::testing::TempDir() + "webview-banner.png");

    // Below the text and to the right of the icon, which covers 5 to 45 in both directions because
    // of its margin of 5.
    EXPECT_TRUE(framePixel(200, 45).near(Pixel{0x1d, 0x35, 0x57}));  // the page's background
    EXPECT_TRUE(framePixel(25, 25).near(Pixel{255, 200, 0}));        // the icon
    // The button ends at x 312 (320 less 8) and starts at y 12. Its padding keeps the text left of
    // x 304 and below y 16, so this point hits plain button colour just inside the rounded corner.
    EXPECT_TRUE(framePixel(308, 14).near(Pixel{0xe6, 0x39, 0x46}));  // the button
    EXPECT_TRUE(pixel(5, 5).near(Pixel::of(Background)));            // nothing outside the frame

    // This point is on the page but on no link, so the tap must open nothing.
    tap(framePoint(100, 40));
    EXPECT_TRUE(Application::openedLinks().empty());
    tap(framePoint(280, 22));
    EXPECT_EQ(Application::openedLinks(), std::vector<std::string>{StoreLink});
    // A link that goes to the browser must leave the view on its own page.
    EXPECT_EQ(view->url(), local.url("/ad"));
}

TEST_F(WebViewTest, OnlyAViewOnScreenDrawsAndTakesTheTaps)
{
    loadAndWait("/ad");
    const Vector2 inside = framePoint(160, 25);
    draw();
    EXPECT_TRUE(framePixel(200, 45).near(Pixel::of(Background)));  // loaded but never shown
    EXPECT_EQ(events.raycast(inside), nullptr);

    view->show();
    draw();
    EXPECT_FALSE(framePixel(200, 45).near(Pixel::of(Background)));
    // The surface that takes the taps sits on the frame's object, not on the object that holds the
    // view.
    EXPECT_EQ(events.raycast(inside), frameRect->sceneObject().getComponent<WebViewSurface>());

    // Disabling the view must stop both drawing and hit testing, although hide() was not called.
    view->setEnabled(false);
    draw();
    EXPECT_TRUE(framePixel(200, 45).near(Pixel::of(Background)));
    EXPECT_EQ(events.raycast(inside), nullptr);

    view->setEnabled(true);
    // Called without a transition, hide() takes effect at once: no frame runs before the next
    // draw.
    view->hide();
    draw();
    EXPECT_TRUE(framePixel(200, 45).near(Pixel::of(Background)));
    EXPECT_FALSE(view->isShown());
}

TEST_F(WebViewTest, APictureAnswerIsShownFittedIntoTheFrame)
{
    loadAndWait("/picture");
    ASSERT_EQ(view->loadState(), WebView::LoadState::Loaded);
    view->show();
    draw();
    // The picture is already as high as the frame, so it keeps its size and is centred, covering x
    // 110 to 210.
    EXPECT_TRUE(framePixel(160, 25).near(Pixel{255, 0, 0}));     // 100 x 50 in the middle
    EXPECT_TRUE(framePixel(20, 25).near(Pixel{255, 255, 255}));  // the view's canvas beside it
}

TEST_F(WebViewTest, AFailedLoadShowsNothing)
{
    // The same view is reused, so each path also has to replace the state and error of the one
    // before it. Calling show() after a failure must still leave the frame's area at the
    // background colour.
    for (const char* path : {"/broken", "/huge", "/deep", "/missing"}) {
        loadAndWait(path);
        EXPECT_EQ(view->loadState(), WebView::LoadState::Failed) << path;
        EXPECT_FALSE(view->loadError().empty()) << path;
        view->show();
        draw();
        EXPECT_TRUE(framePixel(160, 25).near(Pixel::of(Background))) << path;
    }
    view->load("http://ads.example.com/ad");  // plain http to another machine
    // One frame is enough for the Failed state, so the check does not wait for any answer from the
    // network.
    frames(1);
    EXPECT_EQ(view->loadState(), WebView::LoadState::Failed);
}

TEST_F(WebViewTest, LinksLoadInTheViewUnlessTheyGoToTheBrowserAndOnlyWebLinksCount)
{
    loadAndWait("/links");
    view->show();
    draw();
    // This tap has to come first, because the second one navigates away from the page with both
    // links.
    tap(framePoint(10, 10));  // javascript:
    EXPECT_EQ(view->url(), local.url("/links"));
    tap(framePoint(10, 35));
    // The settings are left at their defaults, so the link loads in the view. url() already names
    // the target after the single frame of the tap, with no wait for the load, and the relative
    // "/ad" is resolved against the server's address.
    EXPECT_EQ(view->url(), local.url("/ad"));
    EXPECT_TRUE(Application::openedLinks().empty());
}

TEST_F(WebViewTest, ThePageIsLaidOutInCanvasUnitsAndDrawnAtTheScreensDensity)
{
    local.server().Get("/halves", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"(<body style="margin:0"><a href="https://example.com/left"
            style="float:left;width:80px;height:40px;background:#ff0000"></a><a href="https://example.com/right"
            style="float:left;width:80px;height:40px;background:#0000ff"></a></body>)",
                        "text/html");
    });
    scaler->setConstantScaleFactor(2.0f);
    frameRect->setSizeDelta({160.0f, 40.0f});  // 320 x 80 screen pixels
    WebView::Settings settings;
    settings.openLinksExternally = true;
    view->setSettings(settings);
    loadAndWait("/halves");
    view->show();
    draw();
    // The halves meet at 80 canvas units, which is pixel 160 at scale 2. Laid out in screen pixels
    // instead, the red block would end at pixel 80 and this point would not be red.
    EXPECT_TRUE(framePixel(150, 40).near(Pixel{255, 0, 0}));
    EXPECT_TRUE(framePixel(170, 40).near(Pixel{0, 0, 255}));
    EXPECT_TRUE(framePixel(315, 75).near(Pixel{0, 0, 255}));
    // Pixel (250, 20) is page position (125, 10), inside the right link. Without the division by
    // the scale, the tap would miss both links, which end at 160.
    tap(framePoint(250, 20));
    EXPECT_EQ(Application::openedLinks(), std::vector<std::string>{"https://example.com/right"});
}

TEST_F(WebViewTest, DraggingScrollsALongPageWithinItsEnds)
{
    loadAndWait("/long");
    view->show();
    draw();
    EXPECT_TRUE(framePixel(160, 25).near(Pixel{0, 255, 0}));

    drag(framePoint(160, 45), framePoint(160, 5));  // 40 pixels up: the page follows
    draw();
    EXPECT_NEAR(view->scrollOffset().y, 40.0f, 1.0f);
    // Asks for 2045 pixels more, far beyond the limit of 750. The 60 frames give the page time to
    // come back to its end before the offset is read.
    drag(framePoint(160, 45), framePoint(160, -2000));  // far past the end: held, then back
    frames(60);
    EXPECT_NEAR(view->scrollOffset().y, 750.0f, 1.0f);
    draw();
    // At offset 750 the frame shows page rows 750 to 800, inside the blue block that starts at
    // 400.
    EXPECT_TRUE(framePixel(160, 25).near(Pixel{0, 0, 255}));

    WebView::Settings settings;
    settings.dragInteraction = false;
    view->setSettings(settings);
    // Dragging down by 40 would bring the offset to about 710 if dragging were still on.
    drag(framePoint(160, 5), framePoint(160, 45));
    EXPECT_NEAR(view->scrollOffset().y, 750.0f, 1.0f);
}

TEST_F(WebViewTest, FadesAndSlidesTakeTheirDurationOfUnscaledTime)
{
    loadAndWait("/ad");
    Time::setTimeScale(0.0f);  // the game is paused: the view still fades
    view->show(true, WebView::Edge::None, 0.5f);
    // No time has passed yet, so nothing is visible. isOnScreen() turns true while the fade is
    // still under way, not just at its end.
    EXPECT_FALSE(view->isOnScreen());
    frames(15);
    EXPECT_TRUE(view->isOnScreen());
    draw();
    const Pixel half = framePixel(200, 45);
    // Part of the way through the fade the page is blended with what lies behind it, so blue has
    // to be strictly below the page's full 0x57.
    EXPECT_GT(half.b, 0x20);
    EXPECT_LT(half.b, 0x57);
    frames(16);
    draw();
    EXPECT_TRUE(framePixel(200, 45).near(Pixel{0x1d, 0x35, 0x57}));

    view->hide(false, WebView::Edge::Bottom, 0.5f);
    // isShown() follows the request and changes at once, while isOnScreen() stays tied to the
    // slide and is checked after it has ended.
    EXPECT_FALSE(view->isShown());
    frames(31);
    EXPECT_FALSE(view->isOnScreen());
    Time::setTimeScale(1.0f);
}

TEST_F(WebViewTest, FrameAndViewMayGoInEitherOrder)
{
    loadAndWait("/ad");
    view->show();
    frameRect->sceneObject().destroy();
    // Destroying an object takes effect by the end of a frame, so one has to run before the view
    // is asked for its frame.
    frames(1);
    draw();
    EXPECT_EQ(view->frame(), nullptr);

    RectTransform& second = engine.scene()
                                .createObject("Second", &engine.scene().find("AdCanvas")->transform())
                                .addComponent<RectTransform>();
    view->setFrame(second);
    view->sceneObject().destroy();
    frames(1);
    draw();
    // The surface stays on the frame's object after the view has gone, and must have let go of its
    // pointer to the view.
    EXPECT_EQ(second.sceneObject().getComponent<WebViewSurface>()->webView(), nullptr);
}

}  // namespace
