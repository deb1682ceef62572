/*
 * Renders a small scene, saves it as a PNG and checks the picture that comes back from disk, then
 * tries a path that cannot be written. The fixture makes a temporary folder before each test and
 * removes it afterwards. The first test goes from scene to render to saved file to decoded
 * surface, so its colour checks cover the saving as well as the drawing.
 */
#include "RenderFixture.h"

#include "engine/render/RenderLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"

#include <SDL_image.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {
struct LabelLayer : RenderLayer {
    void draw(RenderDevice& device) override
    {
        RenderSystem::current()->text().draw(device, TextStyle{TextStyle::BoldFont, 36, false, Color::white()}, "88",
                                             {5.0f, 5.0f});
    }
};

class ScreenshotTest : public RenderTest {
protected:
    // ctest runs each test in its own process at the same time: every test gets a folder of its own.
    ScreenshotTest()
        : directory(std::filesystem::temp_directory_path() /
                    ("slamshaft-screenshots-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::create_directories(directory);
    }
    ~ScreenshotTest() override { std::filesystem::remove_all(directory); }

    static Pixel at(SDL_Surface* s, int x, int y)
    {
        Uint8 r, g, b;
        // Rows are stepped by pitch, in bytes, because a surface may pad them. The x * 4 step
        // needs 32-bit pixels, so callers convert the image first.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * 4), s->format, &r, &g, &b);
        return {r, g, b};
    }

    std::filesystem::path directory;
};

TEST_F(ScreenshotTest, APngOfTheFrameHoldsItsShapesAndText)
{
    addCamera().setBackgroundColor(Color::fromBytes(0, 0, 64));
    SceneObject& bar = engine.scene().createObject("bar");
    bar.transform().setPosition({0.0f, -3.0f, 0.0f});
    SpriteRenderer& barRenderer = bar.addComponent<SpriteRenderer>();
    barRenderer.setSize({4.0f, 1.0f});
    barRenderer.setColor(Color::fromBytes(200, 100, 0));
    SceneObject& ball = engine.scene().createObject("ball");
    ball.transform().setPosition({0.0f, 0.0f, 0.0f});
    SpriteRenderer& ballRenderer = ball.addComponent<SpriteRenderer>();
    ballRenderer.setShape(SpriteRenderer::Shape::Circle);
    ballRenderer.setColor(Color::fromBytes(0, 220, 0));
    LabelLayer label;
    system->addLayer(label);
    system->render();

    const std::filesystem::path file = directory / "frame.png";
    ASSERT_TRUE(system->saveScreenshot(file.string()));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(image->w, Width);
    ASSERT_EQ(image->h, Height);

    EXPECT_EQ(at(image, 95, 195), Pixel(0, 0, 64));   // background
    // The bar is 4 x 1 units, 80 x 20 pixels, centred on (50, 160). It spans x 10 to 90, so x 15
    // is inside and x 5 is background.
    EXPECT_EQ(at(image, 50, 160), Pixel(200, 100, 0));  // the bar, world y -3
    EXPECT_EQ(at(image, 15, 160), Pixel(200, 100, 0));
    EXPECT_EQ(at(image, 5, 160), Pixel(0, 0, 64));
    EXPECT_EQ(at(image, 50, 100), Pixel(0, 220, 0));  // the ball's centre
    EXPECT_EQ(at(image, 50, 75), Pixel(0, 0, 64));
    int textPixels = 0;
    // The scan starts at the label's own corner, (5, 5), and counts pure white, leaving out the
    // blended edges of the digits.
    for (int y = 5; y < 45; ++y)
        for (int x = 5; x < 50; ++x)
            textPixels += at(image, x, y) == Pixel(255, 255, 255) ? 1 : 0;
    EXPECT_GT(textPixels, 80);  // the white label is there, drawn over the world
    SDL_FreeSurface(image);
}

TEST_F(ScreenshotTest, AnUnwritablePathFailsWithoutLeavingAFile)
{
    addCamera();
    system->render();
    const std::filesystem::path file = directory / "missing-folder" / "frame.png";
    EXPECT_FALSE(system->saveScreenshot(file.string()));
    EXPECT_FALSE(std::filesystem::exists(file));
    // Neither the final name nor the same name with .part added may exist after the failure, which
    // must also log one warning.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
    EXPECT_EQ(warnings.size(), 1u);
}
}  // namespace
