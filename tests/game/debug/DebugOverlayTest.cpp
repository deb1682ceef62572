/*
 * Builds the debug overlays in a live scene and checks where their panels sit, what their readouts
 * say and how taps, F3 and exceptions change them. A test calls build, then sets the time by hand:
 * frameAt gives the engine a chosen real time, so a readout falls due exactly where the test wants
 * it, while tap sends a pointer through the event system. An overlay changes panel on the frame
 * after the request, so a frame must run before the result is checked. Input and Application hold
 * state shared by the whole program, which the fixture resets before and after each test.
 */
#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/debug/DebugController.h"
#include "game/debug/DebugException.h"
#include "game/debug/DebugFPS.h"
#include "game/debug/DebugScreen.h"
#include "tests/engine/core/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Anchor = DebugController::AnchorType;
constexpr std::uint64_t MB = 1048576;

// The debug object as a scene holds it: the controller, both overlays and the exception capture,
// with the debug canvas (reference 180 x 320 on a 450 x 800 screen) and its root as children.
class DebugOverlayTest : public EngineTest {
protected:
    // Input and Application are reset first, so that keys, graphics facts or a screen size set by
    // an earlier test do not reach this one.
    DebugOverlayTest()
    {
        Input::reset();
        Application::reset();
        engine.addModule(events);
    }
    // The order matters: the scene's objects go while the event system is still registered, and
    // the event system leaves the engine before it is destroyed, because members of this class die
    // before the base fixture does.
    ~DebugOverlayTest() override
    {
        engine.scene().destroyAll();
        engine.removeModule(events);
        Application::reset();
        Input::reset();
    }

    // Callers may leave out debugGO, since build overwrites it with the root it creates. The
    // controller is added before the overlays that sit in its panels. The pointers stored here
    // belong to the scene and dangle after destroyAll until build runs again. The closing frame
    // counts towards the first frame rate interval, so tests that count frames must include it.
    void build(DebugFPS::SceneSettings fpsSettings = {}, DebugScreen::SceneSettings screenSettings = {},
               DebugController::SceneSettings settings = {})
    {
        SceneObject& debug = engine.scene().createObject("Debug");
        SceneObject& canvasObject = engine.scene().createObject("Debug Canvas", &debug.transform());
        canvasObject.addComponent<RectTransform>();
        canvasObject.addComponent<CanvasScaler>().setReferenceResolution({180.0f, 320.0f});
        canvas = &canvasObject.addComponent<Canvas>();
        canvas->setScreenSize({450.0f, 800.0f});
        SceneObject& root = engine.scene().createObject("Debug Root", &canvasObject.transform());
        settings.debugGO = &root;
        controller = &debug.addComponent<DebugController>(settings);
        screen = &debug.addComponent<DebugScreen>(std::move(screenSettings));
        fps = &debug.addComponent<DebugFPS>(std::move(fpsSettings));
        debug.addComponent<DebugException>();
        frames(1);
    }

    // One frame whose real time since start-up is `realtime`.
    void frameAt(double realtime)
    {
        _realtime = realtime;
        engine.runFrame(1.0f / 60.0f, realtime);
    }
    // `count` frames, the last of them ending `seconds` after the previous readout at `from`.
    void framesUntil(int count, double from, double seconds)
    {
        // The first count - 1 frames all carry the time `from`, so no time passes until the last
        // one. framesUntil(44, 0.0, 1.5) runs 43 frames at 0 and one at 1.5; with build's own
        // frame that makes 45 frames in 1.5 s, or 30 fps.
        for (int i = 1; i < count; ++i)
            frameAt(from);
        frameAt(from + seconds);
    }
    // Press and release fall within one input frame at the middle of the label, so the label needs
    // a size by then. The engine frame afterwards lets the overlay carry out its move, and the
    // last beginFrame starts a new input frame so that the tap is not seen again by later frames.
    void tap(const Text& label)
    {
        const Vector2 p = label.rectTransformIfAny()->screenRect().center();
        Input::beginFrame();
        Input::pressPointer(p);
        Input::releasePointer(p);
        events.processInput();
        frames(1);
        Input::beginFrame();
    }
    // A label is a direct child of the panel it is shown in, so its parent tells where the overlay
    // really is, independently of what Anchor() reports.
    Transform* panelOf(const DebugOverlay& overlay) const
    {
        return overlay.Label()->rectTransformIfAny()->transform().parent();
    }
    // Without a line break find gives npos and substr returns the whole text, so an empty readout
    // gives an empty line.
    std::string firstLine() const
    {
        const std::string& text = fps->Readout();
        return text.substr(0, text.find('\n'));
    }

    EventSystem events;
    Canvas* canvas = nullptr;
    DebugController* controller = nullptr;
    DebugScreen* screen = nullptr;
    DebugFPS* fps = nullptr;
};

// The frame rate takes the top left panel and the log the bottom centre one, so just these two of
// the six may be active. Anchor and pivot are the same point, which keeps a panel inside the
// screen at its corner or edge whatever its size.
TEST_F(DebugOverlayTest, SixPanelsAtTheirCornersAndEdgesOnlyTheUsedOnesActive)
{
    build({.anchor = Anchor::TopLeft}, {.anchor = Anchor::BottomCenter});
    struct Expected {
        const char* name;
        Vector2 anchor;
        bool active;
    };
    const Expected panels[] = {
        {"Top Left", {0.0f, 1.0f}, true},     {"Top Center", {0.5f, 1.0f}, false},  {"Top Right", {1.0f, 1.0f}, false},
        {"Bottom Left", {0.0f, 0.0f}, false}, {"Bottom Center", {0.5f, 0.0f}, true}, {"Bottom Right", {1.0f, 0.0f}, false},
    };
    // The index is cast to the anchor type, so the table above must keep the order of the enum's
    // values.
    for (int i = 0; i < DebugController::AnchorCount; ++i) {
        const Expected& e = panels[i];
        SCOPED_TRACE(e.name);
        SceneObject& panel = controller->PanelObject(static_cast<Anchor>(i));
        EXPECT_EQ(panel.name(), e.name);
        EXPECT_EQ(panel.activeSelf(), e.active);
        const RectTransform& rect = controller->PanelRect(static_cast<Anchor>(i));
        EXPECT_EQ(rect.anchorMin(), e.anchor);
        EXPECT_EQ(rect.anchorMax(), e.anchor);
        EXPECT_EQ(rect.pivot(), e.anchor);
        EXPECT_EQ(panel.getComponent<Image>()->color(), Color(0.0f, 0.0f, 0.0f, 0.35f));
    }
    // The top-left panel hugs the screen's corner and grows with the readout.
    const Rect box = controller->PanelRect(Anchor::TopLeft).windowPixelRect();
    // Anchors count upwards, so the top is y = 1, but window pixels count down from the top, so
    // the same corner is at 0, 0 here.
    EXPECT_NEAR(box.x, 0.0f, 0.01f);
    EXPECT_NEAR(box.y, 0.0f, 0.01f);
    // 1.5 s is past the update interval, so this frame writes the first readout and the panel
    // takes the size of its text.
    frameAt(1.5);
    const Rect grown = controller->PanelRect(Anchor::TopLeft).windowPixelRect();
    EXPECT_GT(grown.width, 100.0f);
    EXPECT_GT(grown.height, 40.0f);
}

// The switch turns off the image components of all six panels, used or not; the panel objects
// themselves are still there to hold the labels.
TEST_F(DebugOverlayTest, WithoutBackgroundsThePanelImagesAreOff)
{
    build({}, {}, {.displayBackgrounds = false});
    for (int i = 0; i < DebugController::AnchorCount; ++i)
        EXPECT_FALSE(controller->PanelObject(static_cast<Anchor>(i)).getComponent<Image>()->enabled());
}

// The two centred panels have no side of their own: top centre aligns right and bottom centre
// aligns left. The vertical alignment is Top even in the bottom panels. A separate label is used
// as a probe, so the overlays' own placement plays no part.
TEST_F(DebugOverlayTest, TheLabelAlignsToItsSideOfTheScreen)
{
    build();
    using H = Text::HorizontalAlignment;
    const H expected[] = {H::Left, H::Right, H::Right, H::Left, H::Left, H::Right};
    SceneObject& probe = engine.scene().createObject("Probe");
    Text& text = probe.addComponent<Text>();
    for (int i = 0; i < DebugController::AnchorCount; ++i) {
        controller->SetAnchorPosition(static_cast<Anchor>(i), text.rectTransform(), text);
        EXPECT_EQ(text.horizontalAlignment(), expected[i]) << DebugController::AnchorName(static_cast<Anchor>(i));
        EXPECT_EQ(text.verticalAlignment(), Text::VerticalAlignment::Top);
    }
}

// A corner overlay swaps left for right and keeps its row, so a second tap brings it back. The
// panel it left has no other label and must be switched off, or its empty background would stay on
// screen. A centred overlay has no opposite side and stays where it is.
TEST_F(DebugOverlayTest, ATapFlipsACornerOverlayOnTheNextFrameButNotACentredOne)
{
    build({.anchor = Anchor::TopLeft}, {.anchor = Anchor::BottomCenter});
    frameAt(1.5);  // a readout, so the label has a size to tap
    tap(*fps->Label());
    EXPECT_EQ(fps->Anchor(), Anchor::TopRight);
    EXPECT_EQ(panelOf(*fps), &controller->PanelRect(Anchor::TopRight).transform());
    EXPECT_FALSE(controller->PanelObject(Anchor::TopLeft).activeSelf()) << "emptied, the panel goes";
    EXPECT_EQ(fps->Label()->horizontalAlignment(), Text::HorizontalAlignment::Right);
    tap(*fps->Label());
    EXPECT_EQ(fps->Anchor(), Anchor::TopLeft);

    // The log has no text until a line arrives, and an empty label would offer nothing to tap.
    screen->Log("a line to tap");
    frames(1);
    tap(*screen->Label());
    EXPECT_EQ(screen->Anchor(), Anchor::BottomCenter);
    EXPECT_EQ(panelOf(*screen), &controller->PanelRect(Anchor::BottomCenter).transform());
}

// The order of a panel's children decides which label is nearer the edge. With both in the bottom
// left panel the frame rate must be child 1, below the log; in the top right panel it must be
// child 0, above it. The log arrives second in both cases, so the order cannot simply be the order
// of arrival.
TEST_F(DebugOverlayTest, SharingAPanelTheFrameRateKeepsToTheScreenEdge)
{
    struct Case {
        Anchor fps;
        Anchor screenBeforeTheTap;
        bool fpsFirst;
    };
    // Last in a bottom panel, first in a top one; the log joins it with a tap from the other side.
    const Case cases[] = {{Anchor::BottomLeft, Anchor::BottomRight, false}, {Anchor::TopRight, Anchor::TopLeft, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(DebugController::AnchorName(c.fps));
        build({.anchor = c.fps}, {.anchor = c.screenBeforeTheTap});
        // This asks for the same move as a tap but needs no text to hit. The frame that follows
        // carries it out.
        screen->ChangeAnchorPosition();
        frames(1);
        const Transform& panel = controller->PanelRect(c.fps).transform();
        // The check stops the test here if a label is missing, since child(0) and child(1) are
        // read next.
        ASSERT_EQ(panel.childCount(), 2);
        const Transform* fpsRect = &fps->Label()->rectTransformIfAny()->transform();
        const Transform* screenRect = &screen->Label()->rectTransformIfAny()->transform();
        EXPECT_EQ(panel.child(0), c.fpsFirst ? fpsRect : screenRect);
        EXPECT_EQ(panel.child(1), c.fpsFirst ? screenRect : fpsRect);
        EXPECT_FALSE(controller->PanelObject(c.screenBeforeTheTap).activeSelf()) << "left empty";
        // The old controller has to go before the next build, because a second controller removes
        // its own object while the first is alive.
        engine.scene().destroyAll();
    }
}

// The rate is frames divided by elapsed real time, rounded for display, while the milliseconds
// come from the unrounded rate: 14 frames in 1.5 s are 9.33 fps, shown as 9, and 1500 / 14 gives
// 107.14 ms rather than 1000 / 9 = 111.11.
TEST_F(DebugOverlayTest, TheFrameRateReadsTheLastIntervalInItsColour)
{
    struct Case {
        int frames;
        double seconds;
        const char* line;
    };
    const Case cases[] = {
        {45, 1.5, "<b><#5BF96FFF>FPS: 30 [33.33 MS]"},
        {30, 1.5, "<b><#ECE058FF>FPS: 20 [50 MS]"},
        {14, 1.5, "<b><#F95B5BFF>FPS: 9 [107.14 MS]"},
        {121, 2.0, "<b><#5BF96FFF>FPS: 61 [16.53 MS]"},  // 60.5 rounds away from zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case builds a new overlay, so the clock goes back to zero; otherwise the interval
        // would include the time of the case before.
        _realtime = 0.0;
        build();
        framesUntil(c.frames - 1, 0.0, c.seconds);  // the first frame was build's, at 1/60 s
        EXPECT_EQ(firstLine(), c.line);
        engine.scene().destroyAll();
    }
}

// The average is the mean of the readouts, not total frames over total time. Readouts of 30 and 96
// give (30 + 96) / 2 = 63 and 1000 / 63 = 15.87 ms, whereas 165 frames in 2.75 s would give 60.
TEST_F(DebugOverlayTest, TheAverageIsOfTheReadoutsAndTheLabelShowsTheText)
{
    build();
    EXPECT_EQ(fps->Label()->text(), "") << "nothing before the first interval ends";
    framesUntil(44, 0.0, 1.5);  // 30 fps
    EXPECT_NE(fps->Readout().find("\n<#5BF96FFF>AVG: 30 [33.33 MS]\n"), std::string::npos) << fps->Readout();
    // The last of these frames is exactly 1.0 s after the readout at 1.5, and that is not yet
    // enough. Its frames still count, so the next frame completes 120.
    framesUntil(119, 1.5, 1.0);
    EXPECT_EQ(firstLine(), "<b><#5BF96FFF>FPS: 30 [33.33 MS]") << "not yet: the interval must be passed";
    frameAt(2.75);  // 120 frames in 1.25 s: 96 fps
    EXPECT_EQ(firstLine(), "<b><#5BF96FFF>FPS: 96 [10.42 MS]");
    EXPECT_NE(fps->Readout().find("AVG: 63 [15.87 MS]"), std::string::npos) << fps->Readout();
    EXPECT_EQ(fps->Label()->text(), fps->Readout());
    EXPECT_EQ(fps->Label()->fontSize(), 4.5f);
}

// Both lines take the colour chosen by the reserved amount, so half a megabyte allocated is still
// red when 60.33 MB are reserved. Figures have at most two decimals, without trailing zeros or a
// leading zero: 12945000 / 1048576 = 12.345 and a bit, shown as 12.35, and a half is .5. Zero is
// the exception and keeps its digit.
TEST_F(DebugOverlayTest, MemoryColoursFollowTheReservedMegabytes)
{
    struct Case {
        std::uint64_t reserved;
        std::uint64_t allocated;
        const char* lines;
    };
    const Case cases[] = {
        {10 * MB, 5 * MB / 2, "<#5BF96FFF>MEM TOTAL: 10 MB\n<#5BF96FFF>MEM ALLOC: 2.5 MB\n"},
        {30 * MB, 12945000, "<#ECE058FF>MEM TOTAL: 30 MB\n<#ECE058FF>MEM ALLOC: 12.35 MB\n"},
        {60 * MB + MB / 3, MB / 2, "<#F95B5BFF>MEM TOTAL: 60.33 MB\n<#F95B5BFF>MEM ALLOC: .5 MB\n"},
        {0, 0, "<#5BF96FFF>MEM TOTAL: 0 MB\n<#5BF96FFF>MEM ALLOC: 0 MB\n"},  // a figure is never left blank
    };
    build({.fpsData = false});
    for (const Case& c : cases) {
        // BuildText is called directly with made-up figures, so neither the clock nor the real
        // memory use matters. The secondary colour and size tags appear even when no device facts
        // follow them.
        fps->BuildText({.reservedBytes = c.reserved, .allocatedBytes = c.allocated});
        EXPECT_EQ(fps->Readout(), std::string("<b>") + c.lines + "<#C3C3C3FF><size=4.5></b>");
    }
}

// The level is split into tens and units, so 45 reads 4.5. Both ends of the range are valid, and 5
// and 100 lie just outside it. A video memory of 0 means the amount is not known and reads N/A.
TEST_F(DebugOverlayTest, TheShaderLevelReadsAsAVersionFrom10To99)
{
    struct Case {
        int shaderLevel;
        int vram;
        const char* line;
    };
    const Case cases[] = {
        {45, 0, "GPU: SM: 4.5, VRAM: N/A\n"}, {10, 2048, "GPU: SM: 1.0, VRAM: 2048 MB\n"}, {99, 0, "GPU: SM: 9.9, VRAM: N/A\n"},
        {5, 0, "GPU: SM: N/A, VRAM: N/A\n"},  {100, 0, "GPU: SM: N/A, VRAM: N/A\n"},
    };
    build({.fpsData = false, .memory = false, .gpuSpec = true});
    for (const Case& c : cases) {
        Application::Graphics gpu;
        gpu.shaderLevel = c.shaderLevel;
        gpu.memoryMegabytes = c.vram;
        Application::setGraphics(gpu);
        fps->BuildText({});
        EXPECT_EQ(fps->Readout(), std::string("<b><#C3C3C3FF><size=4.5>") + c.line + "</b>");
    }
}

// The expected text takes the system, processor, memory and model from Application, so the test
// holds on whatever machine runs it; the graphics and screen facts are set here to fixed values.
// Giving the overlay its own font drops the bold tags around the readout.
TEST_F(DebugOverlayTest, DeviceFactsFollowInTheirOrderInTheSecondarySize)
{
    build({.fontAsset = "fonts/DejaVuSans.ttf", .secondaryFontSize = 3.5f, .fpsData = false, .memory = false,
           .platform = true, .cpuModel = true, .gpuModel = true, .gpuApi = true, .gpuSpec = true, .ramSize = true,
           .screenData = true, .deviceModel = true});
    Application::setGraphics({"Mesa Intel(R) UHD Graphics 620", "4.6 (Core Profile) Mesa 22.3.6", "OpenGL", 46, 0});
    Application::setScreen({450, 800, 450, 800, {1920, 1080, 144}, 96.5f});
    fps->BuildText({});
    const std::string expected =
        "<#C3C3C3FF><size=3.5>OS: " + Application::operatingSystem() + " [android]\nCPU: " + Application::processorType() +
        " [" + std::to_string(Application::processorCount()) + " cores]\nGPU: Mesa Intel(R) UHD Graphics 620\n" +
        "GPU: 4.6 (Core Profile) Mesa 22.3.6 [OpenGL]\nGPU: SM: 4.6, VRAM: N/A\nRAM: " +
        std::to_string(Application::systemMemoryMegabytes()) + " MB\nSCR: 1920x1080@144Hz [window size: 450x800, DPI: 96.5]\n" +
        "Model: " + Application::deviceModel() + "\n";
    EXPECT_EQ(fps->Readout(), expected) << "a font of its own: no bold tags";

    // A DPI of 0 means unknown, and the whole DPI part goes, with its comma, rather than showing a
    // zero.
    Application::setScreen({450, 800, 450, 800, {450, 800, 60}, 0.0f});
    fps->BuildText({});
    EXPECT_NE(fps->Readout().find("SCR: 450x800@60Hz [window size: 450x800]\n"), std::string::npos) << "no DPI to tell";
}

// A readout is rebuilt while the game runs, so it must reuse its buffers. The timed readout and
// one direct call first let them grow to full size; the hundred builds after that may not allocate
// at all.
TEST_F(DebugOverlayTest, BuildingTheReadoutAllocatesNothingOnceWarm)
{
    build({.platform = true, .cpuModel = true, .gpuModel = true, .gpuApi = true, .gpuSpec = true, .ramSize = true,
           .screenData = true, .deviceModel = true});
    Application::setScreen({450, 800, 450, 800, {1920, 1080, 144}, 96.5f});
    framesUntil(59, 0.0, 1.5);
    fps->BuildText(Application::memory());
    const std::size_t before = AllocationCounter::allocations();
    for (int i = 0; i < 100; ++i)
        fps->BuildText(Application::memory());
    EXPECT_EQ(AllocationCounter::allocations() - before, 0u);
    // Frames between readouts cost nothing either.
    const std::size_t framesBefore = AllocationCounter::allocations();
    // These frames are 0.1 s after the readout at 1.5, well within the interval, so they count
    // frames without building a text.
    for (int i = 0; i < 30; ++i)
        frameAt(1.6);
    EXPECT_EQ(AllocationCounter::allocations() - framesBefore, 0u);
}

// The log holds four lines. Each stored line ends with a line break, but the label's text leaves
// out the last one, so no blank line appears below the newest message.
TEST_F(DebugOverlayTest, TheFifthLinePushesOutTheFirstEachInTheColourOfItsKind)
{
    build();
    screen->Log("one");
    screen->LogWarning("two");
    screen->LogError("three");
    screen->LogException("four");
    EXPECT_EQ(screen->Label()->text(), "<#FFFFFFFF>one</color>\n<#ECE058FF>two</color>\n<#F95B5BFF>three</color>\n"
                                       "<#E35BF9FF>four</color>");
    screen->Log("five");
    EXPECT_EQ(screen->Lines(), (std::vector<std::string>{"<#ECE058FF>two</color>\n", "<#F95B5BFF>three</color>\n",
                                                         "<#E35BF9FF>four</color>\n", "<#FFFFFFFF>five</color>\n"}));
    screen->setEnabled(false);
    screen->Log("six");
    EXPECT_EQ(screen->Lines().back(), "<#FFFFFFFF>five</color>\n") << "a disabled log ignores lines";
}

// DebugException passes an exception on as two log lines: the message, then the first line of the
// trace up to its closing bracket. The source position and the callers below are cut off. Plain
// errors are not captured.
TEST_F(DebugOverlayTest, AnExceptionShowsItsMessageAndThrowingFrameOnScreen)
{
    build();
    Log::exception("NullReferenceException: Object reference not set",
                   "UIShop.EquipShopItem () (at Assets/UIShop.cs:10)\nUIController.Update ()");
    Log::error("not an exception");
    EXPECT_EQ(screen->Lines(), (std::vector<std::string>{"<#E35BF9FF>NullReferenceException: Object reference not set</color>\n",
                                                         "<#E35BF9FF>UIShop.EquipShopItem ()</color>\n"}));
}

// The overlays start hidden, so the first press has to show them and the second to hide them.
TEST_F(DebugOverlayTest, F3ShowsAndHidesTheOverlaysAndTheStateIsPublished)
{
    build({.anchor = Anchor::BottomRight}, {.anchor = Anchor::TopCenter}, {.overlaysShown = false});
    EXPECT_FALSE(controller->OverlaysShown());
    // Press and release get an engine frame each, so a second call counts as a new press and not
    // as a key still held.
    const auto pressF3 = [this] {
        Input::beginFrame();
        Input::pressKey(Input::KeyCode::F3);
        frames(1);
        Input::beginFrame();
        Input::releaseKey(Input::KeyCode::F3);
        frames(1);
    };
    pressF3();
    EXPECT_TRUE(controller->OverlaysShown());
    EXPECT_TRUE(fps->Label()->sceneObject().activeInHierarchy());
    screen->LogWarning("careful");
    // At 2.0 s a readout is due, so the published text is compared with a filled one.
    frameAt(2.0);
    const nlohmann::ordered_json state = engine.state().snapshot();
    EXPECT_EQ(state["debug"]["shown"], true);
    EXPECT_EQ(state["debug"]["anchors"], (nlohmann::ordered_json{{"fps", "BottomRight"}, {"screen", "TopCenter"}}));
    EXPECT_EQ(state["debug"]["fps"]["text"], fps->Readout());
    EXPECT_EQ(state["debug"]["screen"]["lines"], nlohmann::ordered_json::array({"<#ECE058FF>careful</color>\n"}));
    pressF3();
    EXPECT_FALSE(controller->OverlaysShown());
    EXPECT_FALSE(fps->Label()->sceneObject().activeInHierarchy());
}

// The first controller stays the shared instance. The newcomer gives up the whole object it sits
// on, not just its component.
TEST_F(DebugOverlayTest, ASecondControllerRemovesItsOwnObject)
{
    build();
    SceneObject& second = engine.scene().createObject("Debug 2");
    SceneObject& root = engine.scene().createObject("Root 2", &second.transform());
    second.addComponent<DebugController>(DebugController::SceneSettings{.debugGO = &root});
    EXPECT_TRUE(second.isDestroyed());
    EXPECT_EQ(DebugController::Instance, controller);
}

}  // namespace
