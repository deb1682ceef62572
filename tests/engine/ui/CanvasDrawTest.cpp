#include "../core/EngineFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A 200 x 200 screen drawn by the real render system on the software renderer; one canvas unit
// is one pixel. Pixels are read back in screen space (origin bottom-left).
class CanvasDrawTest : public EngineTest {
protected:
    CanvasDrawTest()
    {
        target = OffscreenTarget::create(200, 200);
        system = std::make_unique<RenderSystem>(target->renderer());
        SceneObject& root = UIBuilder::createCanvas(engine.scene(), "Canvas");
        root.getComponent<CanvasScaler>()->setScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
        canvas = root.getComponent<Canvas>();
    }
    ~CanvasDrawTest() override
    {
        engine.scene().destroyAll();
        system.reset();
    }

    Image& image(const char* name, Color color, Vector2 size, Vector2 position = {}, RectTransform* parent = nullptr)
    {
        Image& i = UIBuilder::createImage(name, parent ? *parent : canvas->rectTransform(), color);
        i.rectTransform().setSizeDelta(size);
        i.rectTransform().setAnchoredPosition(position);
        return i;
    }
    void render() { system->render(); }
    // The colour at a screen point, as bytes 0xRRGGBB.
    unsigned pixel(int x, int y) const
    {
        SDL_Surface* s = target->surface();
        const int row = s->h - 1 - y;
        Uint32 value = 0;
        std::memcpy(&value, static_cast<const Uint8*>(s->pixels) + row * s->pitch + x * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
        return (unsigned{r} << 16) | (unsigned{g} << 8) | unsigned{b};
    }

    // Every pixel of the target, to hold one picture against another.
    std::vector<Uint8> picture() const
    {
        const SDL_Surface* s = target->surface();
        const auto* bytes = static_cast<const Uint8*>(s->pixels);
        return {bytes, bytes + static_cast<std::ptrdiff_t>(s->h) * s->pitch};
    }

    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<RenderSystem> system;
    Canvas* canvas = nullptr;
};

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

TEST_F(CanvasDrawTest, DrawsTheHierarchyInOrderOverTheCleared)
{
    Image& back = image("back", Red, {100, 100});
    image("child", Blue, {40, 40}, {}, &back.rectTransform());
    image("front", Green, {40, 40}, {40, 0});
    render();
    EXPECT_EQ(pixel(100, 100), 0x0000FFu);  // child over parent
    EXPECT_EQ(pixel(140, 100), 0x00FF00u);  // later sibling over the parent
    EXPECT_EQ(pixel(60, 60), 0xFF0000u);
    EXPECT_EQ(pixel(5, 5), 0x000000u);      // nothing there
    // A screen scaled to zero or moved away is not drawn, and neither are its children.
    back.rectTransform().setLocalScale({0, 0, 1});
    render();
    EXPECT_EQ(pixel(100, 100), 0x000000u);
    back.rectTransform().setLocalScale({1, 1, 1});
    back.rectTransform().setAnchoredPosition({0, -1000});
    render();
    EXPECT_EQ(pixel(60, 60), 0x000000u);
}

TEST_F(CanvasDrawTest, MasksClipChildrenToTheirRect)
{
    Image& window = image("window", Red, {60, 60});
    image("content", Green, {180, 180}, {}, &window.rectTransform());
    render();
    EXPECT_EQ(pixel(170, 100), 0x00FF00u);
    window.sceneObject().addComponent<RectMask>();
    render();
    EXPECT_EQ(pixel(170, 100), 0x000000u);
    EXPECT_EQ(pixel(100, 100), 0x00FF00u);
    // A mask on the canvas itself keeps everything inside the screen rectangle (and draws there).
    canvas->sceneObject().addComponent<RectMask>();
    render();
    EXPECT_EQ(pixel(100, 100), 0x00FF00u);
}

// A hidden screen sits off the screen; the long list under its mask costs nothing to draw.
TEST_F(CanvasDrawTest, NothingBeneathAMaskOffTheScreenIsLookedAt)
{
    Image& window = image("window", Red, {60, 60}, {0, -1000});
    window.sceneObject().addComponent<RectMask>();
    Text& label = UIBuilder::createText("label", window.rectTransform(), "hidden", 24.0f);
    label.rectTransform().setSizeDelta({60, 60});
    label.rectTransform().setAnchoredPosition({0, 1000});  // on the screen, but outside its mask
    render();
    EXPECT_EQ(label.layoutBuilds(), 0u);
    window.rectTransform().setAnchoredPosition({});
    label.rectTransform().setAnchoredPosition({});
    render();
    EXPECT_GT(label.layoutBuilds(), 0u);
}

TEST_F(CanvasDrawTest, FillAmountShowsPartOfTheImage)
{
    Image& bar = image("bar", Green, {100, 20}, {0, 60});
    bar.setType(Image::Type::Filled);
    bar.setFillAmount(0.3f);
    Image& dial = image("dial", Blue, {80, 80}, {0, -40});
    dial.setType(Image::Type::Filled);
    dial.setFillMethod(Image::FillMethod::Radial360);
    dial.setFillOrigin(2);  // from the top, clockwise
    dial.setFillAmount(0.25f);
    render();
    EXPECT_EQ(pixel(60, 160), 0x00FF00u);   // inside the first 30 units
    EXPECT_EQ(pixel(120, 160), 0x000000u);  // beyond them
    EXPECT_EQ(pixel(120, 80), 0x0000FFu);   // upper-right quarter of the dial
    EXPECT_EQ(pixel(80, 80), 0x000000u);    // upper-left
    EXPECT_EQ(pixel(120, 40), 0x000000u);   // lower-right
    bar.setFillOrigin(1);
    dial.setFillAmount(0.75f);
    render();
    EXPECT_EQ(pixel(60, 160), 0x000000u);
    EXPECT_EQ(pixel(140, 160), 0x00FF00u);
    EXPECT_EQ(pixel(120, 40), 0x0000FFu);
    EXPECT_EQ(pixel(80, 80), 0x000000u);
}

TEST_F(CanvasDrawTest, TextRunningPastItsRectIsStillDrawnNearTheScreenEdge)
{
    // A small rect off the left edge whose centred text reaches well into the screen.
    Text& label = UIBuilder::createText("label", canvas->rectTransform(), "WWWWWWWWWWWW", 30.0f);
    label.rectTransform().setSizeDelta({20, 40});
    label.rectTransform().setAnchoredPosition({-110, 0});
    render();
    bool inked = false;
    for (int x = 0; x < 60 && !inked; ++x)
        for (int y = 90; y < 110 && !inked; ++y)
            inked = pixel(x, y) != 0;
    EXPECT_TRUE(inked);
}

TEST_F(CanvasDrawTest, ALabelRasterisesEachGlyphOnceWhateverItsFadeScaleOrText)
{
    Text& label = UIBuilder::createText("label", canvas->rectTransform(), "<b>12,345</b> coins", 24.0f);
    label.rectTransform().setSizeDelta({200, 40});
    render();
    const std::uint64_t first = system->text().stats().glyphs;
    EXPECT_GT(first, 0u);
    bool inked = false;
    for (int x = 0; x < 200 && !inked; ++x)
        inked = pixel(x, 100) != 0;
    EXPECT_TRUE(inked);
    for (int i = 0; i < 3; ++i) {
        label.setAlpha(0.5f + 0.1f * static_cast<float>(i));  // a fade costs no new picture
        label.rectTransform().setLocalScale({1.0f + 0.1f * static_cast<float>(i), 1, 1});
        system->text().beginFrame();
        render();
    }
    EXPECT_EQ(system->text().stats().glyphs, first);
    label.setText("<b>12,346</b> coins");
    render();
    EXPECT_EQ(system->text().stats().glyphs, first + 1);  // only the new digit
}

TEST_F(CanvasDrawTest, ASceneBuiltWithLabelsHasTheirGlyphsBeforeItsFirstFrame)
{
    engine.addModule(*system);
    Engine::registerScene("Labels", [](Scene& scene) {
        SceneObject& root = UIBuilder::createCanvas(scene, "Canvas");
        UIBuilder::createText("score", root.getComponent<Canvas>()->rectTransform(), "<b>Score</b> 0", 24.0f);
        Text& hidden = UIBuilder::createText("hidden", root.getComponent<Canvas>()->rectTransform(), "\u00e9t\u00e9", 18.0f);
        hidden.sceneObject().setActive(false);  // a screen not shown yet
        // A readout whose text, in faces of its own, comes later.
        Text& readout = UIBuilder::createText("readout", root.getComponent<Canvas>()->rectTransform(), "", 18.0f);
        readout.setPreparedSample("<b>FPS: 60</b>\n<size=12>GPU: software</size>");
    });
    engine.loadScene("Labels");
    const std::uint64_t prepared = system->text().stats().glyphs;
    EXPECT_GT(prepared, 0u);
    frames(1);
    render();
    Text* score = engine.scene().find("score")->getComponent<Text>();
    score->setText("<b>Score</b> 98,765 + 4%");
    frames(1);
    render();
    engine.scene().find("hidden", true)->setActive(true);
    engine.scene().find("readout")->getComponent<Text>()->setText("<b>FPS: 59</b>\n<size=12>GPU: SDL 2.26.5</size>");
    frames(1);
    render();
    EXPECT_EQ(system->text().stats().glyphs, prepared);
    engine.removeModule(*system);
}

// A pop-up's dim over the whole screen is drawn from a panel texture: made as the scene is built,
// not in the frame that first shows the pop-up.
TEST_F(CanvasDrawTest, AHiddenPopUpsDimIsMadeAsTheSceneIsBuilt)
{
    engine.addModule(*system);
    Engine::registerScene("PopUp", [](Scene& scene) {
        SceneObject& root = UIBuilder::createCanvas(scene, "Canvas");
        root.getComponent<CanvasScaler>()->setScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
        Image& dim = UIBuilder::createImage("dim", root.getComponent<Canvas>()->rectTransform(),
                                            Color::black().withAlpha(0.6f));
        UIBuilder::stretch(dim.rectTransform());
        dim.sceneObject().setActive(false);
    });
    engine.loadScene("PopUp");
    engine.scene().find("dim", true)->setActive(true);
    frames(1);
    render();
    EXPECT_EQ(system->device().stats().fills, 1);
    EXPECT_EQ(system->device().stats().panels, 0);
    engine.removeModule(*system);
}

// A page over the whole screen: the world, a lower canvas and the screens beneath the page on this
// canvas behind it, the page's content and a later screen over it.
class BackdropTest : public CanvasDrawTest {
protected:
    BackdropTest()
    {
        SceneObject& camera = engine.scene().createObject("Main Camera");
        camera.transform().setPosition({0.0f, 0.0f, -10.0f});
        camera.addComponent<Camera>();
        engine.scene().createObject("world").addComponent<SpriteRenderer>().setColor(Green);
        SceneObject& lower = UIBuilder::createCanvas(engine.scene(), "Lower", -1);
        lower.getComponent<CanvasScaler>()->setScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
        image("under the page", Red, {150, 150}, {}, &lower.getComponent<Canvas>()->rectTransform());
        image("menu", Blue, {120, 120});
        page = &UIBuilder::createRect("page", canvas->rectTransform());
        UIBuilder::stretch(*page);
        ground = &image("ground", Color::fromBytes(0x1B, 0x1F, 0x3B), {0, 0}, {}, page);
        UIBuilder::stretch(ground->rectTransform());
        image("title", Red, {60, 20}, {0, 60}, page);
        image("toast", Green, {40, 20}, {0, -80});
        frames(1);
    }
    // What the render system drew in a frame: world renderers and fills.
    std::pair<int, int> drawn()
    {
        render();
        return {system->renderersDrawnLastFrame(), system->device().stats().fills};
    }

    RectTransform* page = nullptr;
    Image* ground = nullptr;
};

TEST_F(BackdropTest, AnOpaqueBackdropFillingTheViewLeavesOutWhatItHidesAndNoPixelChanges)
{
    const std::pair<int, int> everything = drawn();
    EXPECT_EQ(everything, std::make_pair(1, 6));
    const std::vector<Uint8> seen = picture();
    ground->setBackdrop(true);
    EXPECT_EQ(drawn(), std::make_pair(0, 3)) << "the ground, the title and the later toast";
    EXPECT_EQ(picture(), seen);
    // The page slides away: everything shows again.
    page->setAnchoredPosition({0, -1000});
    EXPECT_EQ(drawn(), std::make_pair(1, 4)) << "the world, the lower canvas, the menu and the toast";
    page->setAnchoredPosition({});
    EXPECT_EQ(drawn(), std::make_pair(0, 3));
}

// Whatever leaves one pixel of what is beneath showing keeps it drawn.
struct LeakCase {
    const char* name;
    void (*change)(Image& ground, RectTransform& page, RenderDevice& device);
};

class BackdropLeakTest : public BackdropTest, public ::testing::WithParamInterface<LeakCase> {};

TEST_P(BackdropLeakTest, HidesNothing)
{
    ground->setBackdrop(true);
    GetParam().change(*ground, *page, system->device());
    const auto [renderers, fills] = drawn();
    EXPECT_EQ(renderers, 1);
    EXPECT_GE(fills, 5) << "the world, the lower canvas and the menu as well";
}

INSTANTIATE_TEST_SUITE_P(
    CanvasDrawTest, BackdropLeakTest,
    ::testing::Values(
        LeakCase{"Translucent", [](Image& g, RectTransform&, RenderDevice&) { g.setColor(g.color().withAlpha(0.98f)); }},
        LeakCase{"RoundedCorners", [](Image& g, RectTransform&, RenderDevice&) { g.setCornerRadius(4.0f); }},
        LeakCase{"APixelShort",
                 [](Image& g, RectTransform&, RenderDevice&) { g.rectTransform().setAnchoredPosition({1, 0}); }},
        LeakCase{"Turned", [](Image& g, RectTransform&, RenderDevice&) { g.rectTransform().setLocalRotation(30.0f); }},
        LeakCase{"FilledPartWay",
                 [](Image& g, RectTransform&, RenderDevice&) {
                     g.setType(Image::Type::Filled);
                     g.setFillAmount(0.99f);
                 }},
        LeakCase{"SwitchedOff", [](Image& g, RectTransform&, RenderDevice&) { g.setEnabled(false); }},
        LeakCase{"UnderASmallerMask",
                 [](Image&, RectTransform& p, RenderDevice&) {
                     p.sceneObject().addComponent<RectMask>();
                     UIBuilder::stretch(p, 0, 0, 10, 0);
                 }},
        // A scene's first frame played ahead makes what every draw needs, hidden or not.
        LeakCase{"Rehearsing", [](Image&, RectTransform&, RenderDevice& d) { d.setRehearsing(true); }}),
    [](const ::testing::TestParamInfo<LeakCase>& info) { return std::string(info.param.name); });

}  // namespace
