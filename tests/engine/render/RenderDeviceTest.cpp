#include "RenderFixture.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color Green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color Blue{0.0f, 0.0f, 1.0f, 1.0f};

struct ShapeCase {
    const char* name;
    void (*draw)(RenderDevice&);
    std::vector<std::pair<int, int>> inside;
    std::vector<std::pair<int, int>> outside;
};

// A software renderer on a surface of its own rather than an offscreen target: large translucent
// boxes are copied from panel textures there, as on a window.
struct PanelCopies {
    PanelCopies(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)), device(std::make_unique<RenderDevice>(renderer))
    {
    }
    ~PanelCopies()
    {
        device.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Uint32 at(int x, int y) const
    {
        SDL_RenderFlush(renderer);
        Uint32 v = 0;
        std::memcpy(&v, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        return v;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<RenderDevice> device;
};

class RenderDeviceTest : public RenderTest {
protected:
    RenderDevice& device = system->device();
    void clear() { device.clear(Color::black()); }
};

TEST_F(RenderDeviceTest, OutputSizeIsTheTargetsPixels)
{
    EXPECT_EQ(device.outputSize(), Vector2(Width, Height));
}

// A view narrower than the target: bars of their own colour at both sides, drawing placed and
// clipped within the view, and a screenshot of the whole target.
TEST_F(RenderDeviceTest, AViewDrawsWithinItselfBetweenBars)
{
    device.setView(Rect(20, 0, 60, 200), Blue);
    EXPECT_EQ(device.viewSize(), Vector2(60, 200));
    device.clear(Green);
    device.fillRect(Rect(-10, 50, 200, 10), Red);
    // Read back in the whole target's pixels.
    SDL_RenderSetViewport(target->renderer(), nullptr);
    EXPECT_EQ(pixel(10, 10), Pixel::of(Blue));
    EXPECT_EQ(pixel(90, 10), Pixel::of(Blue));
    EXPECT_EQ(pixel(20, 10), Pixel::of(Green));
    EXPECT_EQ(pixel(79, 10), Pixel::of(Green));
    EXPECT_EQ(pixel(20, 55), Pixel::of(Red)) << "the view's left edge is its x 0";
    EXPECT_EQ(pixel(79, 55), Pixel::of(Red));
    EXPECT_EQ(pixel(19, 55), Pixel::of(Blue)) << "nothing is drawn over the bars";
    EXPECT_EQ(pixel(80, 55), Pixel::of(Blue));

    const std::string shot = ::testing::TempDir() + "view.png";
    ASSERT_TRUE(device.saveScreenshot(shot));
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, Width);
    EXPECT_EQ(picture->h, Height);
    SDL_FreeSurface(picture);
    std::remove(shot.c_str());

    device.setView({}, Blue);
    EXPECT_EQ(device.viewSize(), Vector2(Width, Height)) << "an empty view is the whole target";
    device.clear(Green);
    EXPECT_EQ(pixel(10, 10), Pixel::of(Green));
}

TEST_F(RenderDeviceTest, ShapesCoverTheirAreaAndNothingElse)
{
    const std::vector<ShapeCase> cases = {
        {"rect", [](RenderDevice& d) { d.fillRect(Rect(10, 20, 30, 40), Red); }, {{10, 20}, {39, 59}, {25, 40}}, {{9, 20}, {40, 40}, {25, 19}, {25, 60}}},
        // Radius 10: the very corner is cut off, the edge middles and the centre are filled.
        {"rounded rect", [](RenderDevice& d) { d.fillRoundedRect(Rect(10, 20, 60, 40), 10.0f, Red); },
         {{40, 21}, {11, 40}, {68, 40}, {40, 58}, {40, 40}, {13, 23}}, {{10, 20}, {69, 20}, {10, 59}, {69, 59}, {9, 40}}},
        {"circle", [](RenderDevice& d) { d.fillCircle({50, 100}, 20.0f, Red); },
         {{50, 100}, {50, 81}, {69, 100}, {31, 100}, {50, 119}, {62, 112}}, {{50, 78}, {72, 100}, {35, 85}, {65, 115}}},
        {"ellipse", [](RenderDevice& d) { d.fillEllipse({50, 100}, {30.0f, 10.0f}, Red); },
         {{22, 100}, {78, 100}, {50, 92}}, {{50, 85}, {50, 115}, {18, 100}}},
        // A 60x10 bar turned 90 degrees becomes 10 wide and 60 high.
        {"rotated rect", [](RenderDevice& d) { d.fillRect(Rect(20, 95, 60, 10), Red, 90.0f); },
         {{50, 72}, {50, 128}, {47, 100}}, {{25, 100}, {75, 100}, {50, 65}}},
        {"triangle", [](RenderDevice& d) {
             const Vector2 points[] = {{10, 10}, {90, 10}, {10, 90}};
             d.fillConvexPolygon(points, Red);
         },
         {{15, 15}, {80, 14}, {14, 80}}, {{80, 80}, {60, 60}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        c.draw(device);
        for (auto [x, y] : c.inside)
            EXPECT_EQ(pixel(x, y), Pixel::of(Red)) << "at " << x << "," << y;
        for (auto [x, y] : c.outside)
            EXPECT_EQ(pixel(x, y), Pixel::of(Color::black())) << "at " << x << "," << y;
    }
}

TEST_F(RenderDeviceTest, TranslucentShapesBlendOverWhatIsThere)
{
    clear();
    device.fillRect(Rect(0, 0, 100, 100), Blue);
    device.fillRect(Rect(0, 0, 100, 100), Red.withAlpha(0.5f));
    device.fillCircle({50, 150}, 20.0f, Green.withAlpha(0.0f));
    EXPECT_TRUE(pixel(50, 50).near({128, 0, 127}, 2)) << pixel(50, 50);
    EXPECT_EQ(pixel(50, 150), Pixel::of(Color::black()));
}

TEST_F(RenderDeviceTest, LargeTranslucentPanelsBlendInTheirOwnColourAndKeepToTheClip)
{
    clear();
    device.fillRect(Rect(0, 0, 100, 200), Blue);
    // Same size, two colours, one after the other: a cached panel must not keep the first colour.
    device.fillRect(Rect(0, 0, 100, 80), Red.withAlpha(0.5f));
    device.fillRect(Rect(0, 100, 100, 80), Green.withAlpha(0.25f));
    device.pushClip(Rect(0, 0, 50, 200));
    device.fillRect(Rect(0, 100, 100, 80), Red.withAlpha(0.5f));
    device.popClip();
    EXPECT_TRUE(pixel(10, 40).near({128, 0, 127}, 2)) << pixel(10, 40);
    EXPECT_TRUE(pixel(90, 40).near({128, 0, 127}, 2)) << pixel(90, 40);
    EXPECT_TRUE(pixel(90, 140).near({0, 64, 191}, 2)) << pixel(90, 140);
    EXPECT_TRUE(pixel(10, 140).near({128, 32, 96}, 3)) << pixel(10, 140);
    EXPECT_EQ(pixel(50, 90), Pixel::of(Blue));
}

// A pop-up scaling in draws its dim a little larger each frame: one texture per colour serves them
// all, made larger seldom, and one made ahead (a screen's dim at the scene's build) is not made again.
TEST_F(RenderDeviceTest, ATranslucentColourKeepsOnePanelForEverySizeDrawnFromIt)
{
    const Color dim = Color::black().withAlpha(0.5f);
    const struct {
        Rect rect;
        Color color;
        int made;
    } frames[] = {
        {Rect(0, 0, 70, 70), dim, 1},
        {Rect(0, 0, 100, 120), dim, 0},  // the texture was made with room to grow
        {Rect(0, 0, 100, 200), dim, 1},  // taller than it: made larger
        {Rect(10, 10, 90, 110), dim, 0},
        {Rect(0, 0, 80, 80), Red.withAlpha(0.5f), 1},  // another colour, a panel of its own
        {Rect(0, 0, 100, 128), dim, 0},                // the first colour's is still there
    };
    PanelCopies copies(Width, Height);
    RenderDevice& d = *copies.device;
    const Uint32 blue = 0xFF0000FFu;
    for (const auto& f : frames) {
        d.clear(Color::black());
        d.fillRect(Rect(0, 0, 100, 200), Blue);
        d.fillRect(f.rect, f.color);
        EXPECT_EQ(d.stats().panels, f.made) << f.rect.width << " x " << f.rect.height;
        const int x = static_cast<int>(f.rect.x) + 5;
        const int y = static_cast<int>(f.rect.y) + 5;
        EXPECT_NE(copies.at(x, y), blue) << "drawn from the panel's part";
        if (const int below = static_cast<int>(f.rect.yMax()) + 1; below < Height) {
            EXPECT_EQ(copies.at(x, below), blue) << "and no more of it";
        }
    }
    d.preparePanel(Green.withAlpha(0.25f), 100.0f, 200.0f);
    d.clear(Color::black());
    d.fillRect(Rect(0, 0, 100, 200), Green.withAlpha(0.25f));
    EXPECT_EQ(d.stats().panels, 0);
    EXPECT_EQ(copies.at(50, 100), 0xFF003F00u);  // a quarter of green over black
}

// On an offscreen target large translucent boxes are blended into its pixels in place; on any other
// software renderer they are copied from a panel texture. The two pictures are the same to the byte.
TEST_F(RenderDeviceTest, BlendingInPlaceGivesThePictureAPanelCopyGives)
{
    PanelCopies copies(Width, Height);
    {
        for (RenderDevice* d : {&device, copies.device.get()}) {
            d->setView(Rect(10, 0, 80, 200), Blue);
            d->clear(Green);
            d->fillRect(Rect(0, 0, 80, 100), Color::fromBytes(200, 30, 90));
            d->fillRect(Rect(-3.5f, 10.25f, 70.75f, 90.5f), Color::black().withAlpha(0.6f));
            d->fillRect(Rect(5, 40, 64, 100), Color::fromBytes(255, 255, 255, 128));  // the halfway blend
            d->fillRect(Rect(50.9f, 150.5f, 100, 100), Color::fromBytes(250, 120, 10, 1));
            d->pushClip(Rect(20, 20, 30, 150));
            d->fillRect(Rect(0, 0, 80, 200), Color::fromBytes(0x1B, 0x1F, 0x3B, 209));
            d->popClip();
            d->fillRect(Rect(60, 0, 64, 64), Red);  // drawn after: on top
            SDL_RenderFlush(d->sdlRenderer());
        }
    }
    EXPECT_EQ(device.stats().panels, 0) << "blended in place";
    EXPECT_GT(copies.device->stats().panels, 0) << "copied from panels";
    const SDL_Surface* blended = target->surface();
    int differing = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            Uint32 v = 0;
            std::memcpy(&v, static_cast<const Uint8*>(blended->pixels) + y * blended->pitch + x * 4, 4);
            if (v != copies.at(x, y) && differing++ < 8)
                ADD_FAILURE() << x << "," << y << std::hex << " blended " << v << " copied " << copies.at(x, y);
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderDeviceTest, CurvedShapesAreSymmetricAboutTheirCentre)
{
    // Row spans sample pixel centres, so a shape centred on a pixel corner covers mirror images.
    clear();
    device.fillCircle({50, 100}, 17.3f, Red);
    device.fillRoundedRect(Rect(10, 150, 80, 30), 9.0f, Green);
    int covered = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width / 2; ++x) {
            EXPECT_EQ(pixel(x, y), pixel(Width - 1 - x, y)) << "at " << x << "," << y;
            covered += pixel(x, y) == Pixel::of(Red) ? 1 : 0;
        }
    for (int x = 30; x < 70; ++x)
        for (int y = 80; y < 100; ++y)
            EXPECT_EQ(pixel(x, y), pixel(x, 199 - y)) << "at " << x << "," << y;
    // Half of a disc of radius 17.3 is about 470 pixels.
    EXPECT_NEAR(covered, 470, 12);
}

TEST_F(RenderDeviceTest, ShapesOutsideTheViewAreNotSubmittedAndPartlyVisibleOnesAreCut)
{
    clear();
    device.fillRect(Rect(-50, 10, 40, 10), Red);
    device.fillRoundedRect(Rect(10, 300, 40, 20), 5.0f, Red);
    device.fillCircle({150, 50}, 20.0f, Red);
    device.fillRect(Rect(120, 100, 10, 40), Red, 30.0f);
    const Vector2 triangle[] = {{-30, 0}, {-10, 0}, {-20, 30}};
    device.fillConvexPolygon(triangle, Red);
    device.pushClip(Rect(0, 0, 50, 50));
    device.fillCircle({80, 80}, 10.0f, Red);
    device.popClip();
    EXPECT_EQ(device.stats().fills, 0);
    EXPECT_EQ(device.stats().culled, 6);

    device.fillCircle({95, 190}, 10.0f, Green);  // a quarter of it shows
    EXPECT_EQ(device.stats().fills, 1);
    EXPECT_EQ(pixel(98, 197), Pixel::of(Green));
    EXPECT_EQ(pixel(90, 185), Pixel::of(Green));
    clear();
    EXPECT_EQ(device.stats().culled, 0);
}

TEST_F(RenderDeviceTest, NestedClipsIntersectAndPopRestores)
{
    clear();
    device.pushClip(Rect(0, 0, 60, 200));
    device.pushClip(Rect(40, 0, 60, 100));
    EXPECT_EQ(device.clipDepth(), 2);
    device.fillRect(Rect(0, 0, 100, 200), Red);  // only x 40..60, y 0..100 survives
    device.popClip();
    device.fillRect(Rect(0, 150, 100, 10), Green);  // the outer clip again: x 0..60
    device.popClip();
    device.fillRect(Rect(0, 190, 100, 10), Blue);  // no clip

    EXPECT_EQ(pixel(50, 50), Pixel::of(Red));
    EXPECT_EQ(pixel(30, 50), Pixel::of(Color::black()));
    EXPECT_EQ(pixel(70, 50), Pixel::of(Color::black()));
    EXPECT_EQ(pixel(50, 120), Pixel::of(Color::black()));
    EXPECT_EQ(pixel(10, 155), Pixel::of(Green));
    EXPECT_EQ(pixel(70, 155), Pixel::of(Color::black()));
    EXPECT_EQ(pixel(95, 195), Pixel::of(Blue));
}

TEST_F(RenderDeviceTest, DisjointClipsShowNothingAndUnbalancedPopIsHarmless)
{
    clear();
    device.pushClip(Rect(0, 0, 20, 20));
    device.pushClip(Rect(50, 50, 20, 20));
    EXPECT_TRUE(device.clippedAway());
    device.fillRect(Rect(0, 0, 100, 200), Red);
    device.fillCircle({60, 60}, 10.0f, Red);
    device.popClip();
    device.popClip();
    device.popClip();  // one too many: warned, no effect
    EXPECT_EQ(device.clipDepth(), 0);
    EXPECT_EQ(pixel(10, 10), Pixel::of(Color::black()));
    EXPECT_EQ(pixel(60, 60), Pixel::of(Color::black()));
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(RenderDeviceTest, TexturesDrawTintedFlippedAndFromASourceRegion)
{
    // A 2x1 texture: left texel white, right texel green.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* texels = static_cast<std::uint32_t*>(surface->pixels);
    texels[0] = 0xFFFFFFFF;
    texels[1] = 0xFF00FF00;
    Texture texture = Texture::fromSurface(target->renderer(), surface);
    SDL_FreeSurface(surface);
    ASSERT_TRUE(texture.valid());

    clear();
    device.drawTexture(texture, nullptr, Rect(0, 0, 40, 20), Red);                                // white half tinted red
    device.drawTexture(texture, nullptr, Rect(0, 40, 40, 20), Color::white(), 0.0f, RenderDevice::Flip::Horizontal);
    const Rect right(1, 0, 1, 1);
    device.drawTexture(texture, &right, Rect(0, 80, 40, 20), Color::white());
    device.drawTexture(texture, nullptr, Rect(0, 120, 40, 20), Color::white().withAlpha(0.0f));

    EXPECT_EQ(pixel(5, 10), Pixel::of(Red));
    EXPECT_EQ(pixel(35, 10), Pixel::of(Color::black()));  // green times red is black
    EXPECT_EQ(pixel(5, 50), Pixel::of(Green));
    EXPECT_EQ(pixel(35, 50), Pixel::of(Color::white()));
    EXPECT_EQ(pixel(5, 90), Pixel::of(Green));
    EXPECT_EQ(pixel(35, 90), Pixel::of(Green));
    EXPECT_EQ(pixel(20, 130), Pixel::of(Color::black()));
}

// A scene's first frame played ahead at its load: every kind of draw makes what it needs, and the
// target keeps the picture it had, to be shown once more while the new scene begins.
TEST_F(RenderDeviceTest, ARehearsalLeavesThePictureAsItWasAndTheDrawsAfterItDrawAsEver)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xFFFFFFFF);
    Texture texture = Texture::fromSurface(target->renderer(), surface);
    SDL_FreeSurface(surface);
    const auto drawAll = [&] {
        device.clear(Blue);
        device.fillRect(Rect(0, 0, 50, 20), Red);                                 // opaque
        device.fillRect(Rect(0, 100, 100, 100), Red.withAlpha(0.5f));             // a panel
        device.fillRoundedRect(Rect(10, 30, 60, 40), 10.0f, Green);               // spans
        device.drawTexture(texture, nullptr, Rect(60, 0, 30, 30), Green);         // stretched, tinted
        device.drawTexture(texture, nullptr, Rect(60, 40, 20, 20), Color::white(), 30.0f);
    };
    device.clear(Color::white());
    SDL_RenderFlush(target->renderer());
    device.setRehearsing(true);
    drawAll();
    device.setRehearsing(false);
    SDL_RenderFlush(target->renderer());
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{5, 5}, {40, 50}, {75, 15}, {70, 50}, {50, 150}, {95, 195}})
        EXPECT_EQ(pixel(x, y), Pixel::of(Color::white())) << x << ", " << y;

    drawAll();
    SDL_RenderFlush(target->renderer());
    EXPECT_EQ(pixel(5, 5), Pixel::of(Red));
    EXPECT_EQ(pixel(40, 50), Pixel::of(Green));
    EXPECT_EQ(pixel(75, 15), Pixel::of(Green));
    EXPECT_TRUE(pixel(50, 150).near({128, 0, 127}));  // half red over blue
    EXPECT_EQ(pixel(95, 80), Pixel::of(Blue));
}

TEST_F(RenderDeviceTest, BadPicturesGiveEmptyTexturesThatDrawNothing)
{
    const char garbage[] = "not a picture at all";
    EXPECT_FALSE(Texture::loadImage(target->renderer(), "/nonexistent/picture.png").valid());
    EXPECT_FALSE(Texture::decodeImage(target->renderer(), garbage, sizeof garbage).valid());
    EXPECT_FALSE(Texture::decodeImage(target->renderer(), nullptr, 0).valid());
    clear();
    device.drawTexture(Texture(), nullptr, Rect(0, 0, 100, 100), Color::white());
    EXPECT_EQ(pixel(50, 50), Pixel::of(Color::black()));
}
}  // namespace
