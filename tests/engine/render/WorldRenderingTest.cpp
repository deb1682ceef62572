/*
 * Renders scenes of sprites, masks and screen layers and checks single pixels of the result. The
 * fixture adds the camera, square puts a coloured sprite in the scene, and render draws straight
 * through the render system without running an engine frame. A test changes objects between
 * renders to show that the next picture follows the change. Besides pixels, tests read the count
 * of renderers drawn, the clip depth and the collected warnings. The last test builds its own
 * target and system so that it can run without a camera.
 */
#include "RenderFixture.h"

#include "engine/render/AssetPath.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color Green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
const Pixel Black = Pixel::of(Color::black());

class WorldRenderingTest : public RenderTest {
protected:
    WorldRenderingTest() { addCamera(); }

    // The position is local, so with a parent it is moved, turned and scaled by the parent's
    // transform. The object belongs to the scene, and the returned reference is for further setup.
    SpriteRenderer& square(const char* name, Vector2 position, Color color, int order = 0, Transform* parent = nullptr)
    {
        SceneObject& object = engine.scene().createObject(name, parent);
        object.transform().setLocalPosition(position);
        SpriteRenderer& renderer = object.addComponent<SpriteRenderer>();
        renderer.setColor(color);
        renderer.setSortingOrder(order);
        return renderer;
    }
    void render() { system->render(); }
};

TEST_F(WorldRenderingTest, ClearsWithTheMainCamerasBackground)
{
    Camera::main()->setBackgroundColor(Color::fromBytes(10, 20, 30));
    render();
    // Opposite corners are read to show that the clear reaches the whole 100 x 200 target.
    EXPECT_EQ(pixel(0, 0), Pixel(10, 20, 30));
    EXPECT_EQ(pixel(99, 199), Pixel(10, 20, 30));
}

TEST_F(WorldRenderingTest, HigherSortingOrderDrawsOnTopAndEqualOrdersKeepCreationOrder)
{
    // Three overlapping squares; the draw list must not depend on creation order alone.
    square("top", {0.0f, 0.0f}, Red, 5);
    square("bottom", {0.0f, 0.0f}, Green, -1);
    square("middle", {0.0f, 0.0f}, Blue, 0);
    // Equal order: the later one wins.
    square("first", {0.0f, 3.0f}, Green, 2);
    square("second", {0.0f, 3.0f}, Blue, 2);
    render();
    EXPECT_EQ(worldPixel(0.1f, 0.1f), Pixel::of(Red));
    EXPECT_EQ(worldPixel(0.1f, 3.1f), Pixel::of(Blue));

    // A change of order takes effect on the next frame.
    Renderer* top = engine.scene().find("top")->getComponent<SpriteRenderer>();
    // At -5 the red square falls below green at -1 and blue at 0, so blue is now highest.
    top->setSortingOrder(-5);
    render();
    EXPECT_EQ(worldPixel(0.1f, 0.1f), Pixel::of(Blue));
}

TEST_F(WorldRenderingTest, RenderersTurnedOffOrDestroyedLeaveTheOthersInOrder)
{
    // Forty squares on one spot, each higher than the last, in three colours. Taking the top ones
    // off in different ways, and moving one to the top, must leave the right one showing.
    const Color colours[] = {Red, Green, Blue};
    std::vector<SpriteRenderer*> squares;
    for (int i = 0; i < 40; ++i)
        squares.push_back(&square("s", {0.0f, 0.0f}, colours[i % 3], i));
    // Steps build on one another: each changes the same forty squares and gives the colour that
    // must then show and the number drawn. The changes are lambdas without captures, so they fit a
    // plain function pointer and reach the squares through the argument.
    struct Step {
        const char* what;
        void (*change)(std::vector<SpriteRenderer*>&);
        Color top;
        int drawn;
    };
    // Colours repeat every three squares: 39 is red, 38 blue, 37 green, 36 red and 35 blue. Taking
    // 39, 38 and 37 away thus shows blue, green, then red, with 39, 38 and 37 left to draw.
    // Reordering a square keeps the count, while switching one on or off moves it by one. Square
    // 37 is destroyed in its step, so no later step may use its pointer.
    const Step steps[] = {
        {"all on", [](std::vector<SpriteRenderer*>&) {}, Red, 40},
        {"top object off", [](std::vector<SpriteRenderer*>& s) { s[39]->sceneObject().setActive(false); }, Blue, 39},
        {"next one disabled", [](std::vector<SpriteRenderer*>& s) { s[38]->setEnabled(false); }, Green, 38},
        {"next one removed", [](std::vector<SpriteRenderer*>& s) { s[37]->sceneObject().destroyComponent(*s[37]); }, Red, 37},
        {"the first moves to the top", [](std::vector<SpriteRenderer*>& s) { s[0]->setSortingOrder(100); }, Red, 37},
        {"and goes off again", [](std::vector<SpriteRenderer*>& s) { s[0]->setEnabled(false); }, Red, 36},
        {"the top object comes back", [](std::vector<SpriteRenderer*>& s) { s[39]->sceneObject().setActive(true); }, Red, 37},
        {"it goes once more", [](std::vector<SpriteRenderer*>& s) { s[39]->sceneObject().setActive(false); }, Red, 36},
        {"a middle one off", [](std::vector<SpriteRenderer*>& s) { s[36]->setEnabled(false); }, Blue, 35},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(squares);
        render();
        EXPECT_EQ(worldPixel(0.1f, 0.1f), Pixel::of(step.top));
        EXPECT_EQ(system->renderersDrawnLastFrame(), step.drawn);
    }
}

TEST_F(WorldRenderingTest, FollowsTheWorldTransformOfItsObject)
{
    SceneObject& parent = engine.scene().createObject("parent");
    parent.transform().setPosition({1.0f, -2.0f, 0.0f});
    parent.transform().setLocalScale({2.0f, 1.0f, 1.0f});
    SpriteRenderer& bar = square("bar", {0.0f, 0.0f}, Red, 0, &parent.transform());
    bar.setSize({1.0f, 0.5f});  // world: 2 x 0.5 centred on (1, -2)
    render();
    // The parent's x scale of 2 stretches the bar to x 0 to 2, y -2.25 to -1.75. The first two
    // probes sit just inside its ends, the other two just past its left end and above its top.
    EXPECT_EQ(worldPixel(0.05f, -2.0f), Pixel::of(Red));
    EXPECT_EQ(worldPixel(1.95f, -2.2f), Pixel::of(Red));
    EXPECT_EQ(worldPixel(-0.1f, -2.0f), Black);
    EXPECT_EQ(worldPixel(1.0f, -1.6f), Black);

    // Turned a quarter: the bar now stands 2 high and 0.5 wide.
    parent.transform().setRotation(90.0f);
    render();
    // After the turn the bar covers x 0.75 to 1.25 and y -3 to -1. The first probe was outside
    // before and is inside now, and the second has gone the other way.
    EXPECT_EQ(worldPixel(1.0f, -1.1f), Pixel::of(Red));
    EXPECT_EQ(worldPixel(1.6f, -2.0f), Black);

    // Switching off the parent must hide the child's renderer too, although the child itself was
    // not changed.
    parent.setActive(false);
    render();
    EXPECT_EQ(worldPixel(1.0f, -2.0f), Black);
}

TEST_F(WorldRenderingTest, ShapesAlphaAndOutline)
{
    SpriteRenderer& circle = square("circle", {-1.0f, 2.0f}, Red);
    circle.setShape(SpriteRenderer::Shape::Circle);
    SpriteRenderer& rounded = square("rounded", {1.0f, 2.0f}, Green);
    rounded.setShape(SpriteRenderer::Shape::RoundedRectangle);
    rounded.setCornerRadius(0.4f);
    square("faint", {0.0f, -2.0f}, Color::white().withAlpha(0.5f));
    SpriteRenderer& outlined = square("outlined", {0.0f, -4.0f}, Red);
    outlined.setSize({0.5f, 0.5f});
    outlined.setOutline(Blue, 0.2f);
    render();
    EXPECT_EQ(worldPixel(-1.0f, 2.0f), Pixel::of(Red));
    // In a 1 x 1 box the circle's radius is 0.5. This point is 0.45 off the centre both ways,
    // about 0.64 away, so it shows background.
    EXPECT_EQ(worldPixel(-1.45f, 2.45f), Black);  // outside the circle, inside its box
    EXPECT_EQ(worldPixel(1.0f, 2.45f), Pixel::of(Green));
    // The corner arc has radius 0.4 and its centre 0.1 from the middle on each axis. This point is
    // 0.35 further both ways, about 0.49 from that centre, so it is cut off, while the point
    // halfway along the top edge is kept.
    EXPECT_EQ(worldPixel(1.45f, 2.45f), Black);  // the rounded-off corner
    // Half-transparent white over black lands midway between 0 and 255, and the tolerance allows
    // for rounding either way.
    EXPECT_TRUE(worldPixel(0.0f, -2.0f).near({128, 128, 128})) << worldPixel(0.0f, -2.0f);
    EXPECT_EQ(worldPixel(0.0f, -4.0f), Pixel::of(Red));
    // The fill ends 0.25 from the centre, so blue at 0.35 shows the outline reaching outside the
    // box. The black probe at 0.5 is past 0.25 + 0.2.
    EXPECT_EQ(worldPixel(0.35f, -4.0f), Pixel::of(Blue));
    EXPECT_EQ(worldPixel(0.5f, -4.0f), Black);
}

TEST_F(WorldRenderingTest, AMaskClipsTheRenderersBelowItOnlyWhileEnabled)
{
    // The game's broken piece: a mask on the piece, the falling look a masked child.
    SceneObject& piece = engine.scene().createObject("piece");
    piece.transform().setPosition({0.0f, 1.0f, 0.0f});
    SpriteMask& mask = piece.addComponent<SpriteMask>();
    mask.setSize({2.0f, 1.0f});  // world x -1..1, y 0.5..1.5
    SpriteRenderer& look = square("look", {0.0f, -0.5f}, Red, 0, &piece.transform());
    look.setSize({1.0f, 2.0f});  // world x -0.5..0.5, y -0.5..1.5
    look.setMaskInteraction(Renderer::MaskInteraction::VisibleInsideMask);
    // At world x 1.75 to 2.25 this sprite is wholly outside the mask, so it would vanish if the
    // mask clipped children that did not ask for it.
    SpriteRenderer& unmasked = square("unmasked", {2.0f, -1.0f}, Green, 0, &piece.transform());
    unmasked.setSize({0.5f, 3.0f});

    render();
    EXPECT_EQ(worldPixel(0.0f, 1.2f), Pixel::of(Red));
    EXPECT_EQ(worldPixel(0.0f, 0.2f), Black);  // below the mask
    EXPECT_EQ(worldPixel(0.0f, -0.3f), Black);
    EXPECT_EQ(worldPixel(2.0f, 0.0f), Pixel::of(Green));  // no mask interaction: not clipped

    // No enabled mask: a VisibleInsideMask renderer shows nowhere.
    mask.setEnabled(false);
    render();
    EXPECT_EQ(worldPixel(0.0f, 1.2f), Black);
    EXPECT_EQ(worldPixel(2.0f, 0.0f), Pixel::of(Green));
    // Masks use the device's clip stack, so the depth must be back at zero once the frame is done,
    // or later drawing would be cut.
    EXPECT_EQ(system->device().clipDepth(), 0);
}

TEST_F(WorldRenderingTest, AMissingPictureFallsBackQuietlyToItsShape)
{
    SpriteRenderer& renderer = square("ghost", {0.0f, 0.0f}, Green);
    renderer.setSpritePath("images/does-not-exist.png");
    // Two frames are drawn so that a warning logged per frame would show up as a second entry.
    render();
    render();
    EXPECT_EQ(worldPixel(0.0f, 0.0f), Pixel::of(Green));
    ASSERT_EQ(warnings.size(), 1u);  // reported once, not every frame
    EXPECT_NE(warnings[0].find("does-not-exist.png"), std::string::npos);
}

TEST_F(WorldRenderingTest, PicturesLoadFromTheAssetsRootAndTakeTheRenderersColour)
{
    // The process id keeps this folder apart from that of another test process running at the same
    // time.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("slamshaft-render-assets-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "images");
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xFFFFFFFF);
    ASSERT_EQ(IMG_SavePNG(picture, (root / "images/white.png").c_str()), 0);
    SDL_FreeSurface(picture);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anything tries to load it.
    std::ofstream(root / "images/broken.png") << "definitely not a PNG";

    // The assets root is shared by the whole process, so the old value is saved and put back. Both
    // the sprite paths and the render have to come between the two changes, while the temporary
    // files still exist.
    const std::string previousRoot = AssetPath::root();
    AssetPath::setRoot(root.string());
    SpriteRenderer& white = square("white", {-1.0f, 0.0f}, Blue);
    white.setSpritePath("images/white.png");
    SpriteRenderer& broken = square("broken", {1.0f, 0.0f}, Green);
    broken.setSpritePath("images/broken.png");
    render();
    AssetPath::setRoot(previousRoot);
    std::filesystem::remove_all(root);

    EXPECT_EQ(worldPixel(-1.0f, 0.0f), Pixel::of(Blue));  // white picture tinted blue
    EXPECT_TRUE(system->sprites().contains("images/white.png"));
    EXPECT_EQ(worldPixel(1.0f, 0.0f), Pixel::of(Green));  // unreadable: the plain shape
    // The one warning is for the broken picture, since the white one must load without complaint.
    EXPECT_EQ(warnings.size(), 1u);
}

// Fills a stripe 100 pixels wide and 20 high in device pixels, with y as its top edge: y 90 covers
// rows 90 to 109. Its order is set per instance so tests can stack stripes.
struct StripeLayer : RenderLayer {
    StripeLayer(int order, Color color, float y) : order(order), color(color), y(y) {}
    int renderOrder() const override { return order; }
    void draw(RenderDevice& device) override { device.fillRect(Rect(0, y, 100, 20), color); }
    int order;
    Color color;
    float y;
};

// Pushes a one-pixel clip and throws before any pop, so the render system has to both catch the
// error and undo the clip.
struct ThrowingLayer : RenderLayer {
    void draw(RenderDevice& device) override
    {
        device.pushClip(Rect(0, 0, 1, 1));
        throw std::runtime_error("layer failed");
    }
};

TEST_F(WorldRenderingTest, LayersDrawAfterTheWorldByRenderOrder)
{
    // At 20 pixels per unit, 5 x 10 units fill the 100 x 200 target. Sorting order 1000 still may
    // not lift it above a layer, not even one at render order -3.
    square("world", {0.0f, 0.0f}, Red, 1000).setSize({5.0f, 10.0f});  // covers everything
    // The first two stripes share rows 90 to 109 and are added in the opposite order to their
    // render orders. Blue at row 100 therefore shows that 10 draws after -3 whatever the adding
    // order, and removing it uncovers the green one.
    StripeLayer later(10, Blue, 90);
    StripeLayer earlier(-3, Green, 90);
    StripeLayer alone(0, Green, 150);
    system->addLayer(later);
    system->addLayer(earlier);
    system->addLayer(alone);
    system->addLayer(alone);  // twice is once
    render();
    EXPECT_EQ(pixel(50, 100), Pixel::of(Blue));
    EXPECT_EQ(pixel(50, 160), Pixel::of(Green));
    EXPECT_EQ(pixel(50, 50), Pixel::of(Red));

    system->removeLayer(later);
    render();
    EXPECT_EQ(pixel(50, 100), Pixel::of(Green));
}

TEST_F(WorldRenderingTest, AFailingLayerIsLoggedAndLeavesNoClipBehind)
{
    ThrowingLayer failing;
    StripeLayer after(1, Blue, 0);
    system->addLayer(failing);
    system->addLayer(after);
    render();
    // With the one-pixel clip still in force, this point would lie outside it and the blue stripe
    // would not show here.
    EXPECT_EQ(pixel(50, 10), Pixel::of(Blue));  // the later layer still drew, unclipped
    EXPECT_EQ(system->device().clipDepth(), 0);
    EXPECT_FALSE(warnings.empty());
}

TEST(RenderWithoutCamera, ClearsToBlackAndStillDrawsLayers)
{
    auto target = OffscreenTarget::create(20, 20);
    RenderSystem system(target->renderer());
    Engine engine;
    // A white sprite with no camera to view it must not be drawn or counted, while layers, placed
    // in device pixels, need no camera.
    SceneObject& object = engine.scene().createObject("orphan");
    object.addComponent<SpriteRenderer>().setColor(Color::white());
    StripeLayer layer(0, Color(0.0f, 0.0f, 1.0f), 10);
    system.addLayer(layer);
    system.render();
    std::uint32_t argb[2] = {};
    SDL_Rect top{0, 0, 1, 1};
    SDL_Rect bottom{0, 15, 1, 1};
    SDL_RenderReadPixels(target->renderer(), &top, SDL_PIXELFORMAT_ARGB8888, &argb[0], 4);
    SDL_RenderReadPixels(target->renderer(), &bottom, SDL_PIXELFORMAT_ARGB8888, &argb[1], 4);
    // The mask drops alpha and compares colour alone. Row 0 is above the stripe and must be black,
    // and row 15 is inside it, since it starts at row 10 and runs past the 20-pixel target's
    // bottom edge.
    EXPECT_EQ(argb[0] & 0xFFFFFF, 0u);
    EXPECT_EQ(argb[1] & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(system.renderersDrawnLastFrame(), 0);
}
}  // namespace
