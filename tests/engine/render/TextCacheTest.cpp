#include "RenderFixture.h"

#include "engine/render/AssetPath.h"
#include "engine/render/TextCache.h"

namespace {
class TextCacheTest : public RenderTest {
protected:
    TextCache& text = system->text();
    TextStyle style{TextStyle::RegularFont, 20, false, Color::white()};
};

TEST_F(TextCacheTest, AnUnchangedLabelIsRenderedOnceAcrossFrames)
{
    for (int frame = 0; frame < 5; ++frame) {
        text.beginFrame();
        text.run(style, "Score 1,234");
        text.run(style, "Best 9,999");
    }
    EXPECT_EQ(text.stats().misses, 2u);
    EXPECT_EQ(text.stats().hits, 8u);

    // Changing the text renders the new run; changing only colour or alpha does not.
    style.color = Color(1.0f, 0.0f, 0.0f, 0.5f);
    text.run(style, "Best 9,999");
    EXPECT_EQ(text.stats().misses, 2u);
    text.run(style, "Best 10,000");
    EXPECT_EQ(text.stats().misses, 3u);
    // Size and weight are other fonts, so other runs.
    style.pixelSize = 30;
    text.run(style, "Best 10,000");
    style.bold = true;
    text.run(style, "Best 10,000");
    EXPECT_EQ(text.stats().misses, 5u);
}

TEST_F(TextCacheTest, MeasuringDoesNotRenderAndMatchesTheRenderedRun)
{
    const Vector2 measured = text.measure(style, "Slam Shaft");
    EXPECT_EQ(text.stats().misses, 0u);
    EXPECT_GT(measured.x, 50.0f);
    EXPECT_GT(measured.y, 15.0f);
    const TextRun run = text.run(style, "Slam Shaft");
    ASSERT_NE(run.texture, nullptr);
    EXPECT_EQ(run.size, measured);
    EXPECT_EQ(run.texture->width(), static_cast<int>(measured.x));

    // Wider text measures wider; bold is wider than regular; empty text has a line height only.
    EXPECT_GT(text.measure(style, "Slam Shaft!!").x, measured.x);
    TextStyle bold = style;
    bold.bold = true;
    EXPECT_GT(text.measure(bold, "Slam Shaft").x, measured.x);
    EXPECT_EQ(text.measure(style, "").x, 0.0f);
    EXPECT_GT(text.measure(style, "").y, 0.0f);
    EXPECT_EQ(text.run(style, "").texture, nullptr);
}

TEST_F(TextCacheTest, BoldPicksTheBoldFaceBesideTheRegularOne)
{
    Font* regular = text.font(TextStyle::RegularFont, 20, false);
    Font* bold = text.font(TextStyle::RegularFont, 20, true);
    Font* boldFile = text.font(TextStyle::BoldFont, 20, true);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);
    EXPECT_EQ(text.font(TextStyle::RegularFont, 20, false), regular);  // fonts are cached too
    // The bold file opened directly and through "bold" measure the same.
    EXPECT_EQ(bold->measure("Mission 12"), boldFile->measure("Mission 12"));
}

TEST_F(TextCacheTest, BeyondItsCapacityTheLeastRecentlyUsedRunsGo)
{
    text.setCapacity(3);
    const char* labels[] = {"a", "b", "c", "d"};
    for (const char* label : labels) {
        text.beginFrame();
        text.run(style, label);
    }
    text.beginFrame();
    EXPECT_EQ(text.stats().entries, 3u);
    EXPECT_EQ(text.stats().evictions, 1u);
    text.run(style, "b");  // still cached
    EXPECT_EQ(text.stats().misses, 4u);
    text.run(style, "a");  // was the oldest: rendered again
    EXPECT_EQ(text.stats().misses, 5u);
}

TEST_F(TextCacheTest, RunsUsedInTheCurrentFrameAreNeverEvicted)
{
    text.setCapacity(2);
    text.beginFrame();
    const TextRun first = text.run(style, "one");
    text.run(style, "two");
    text.run(style, "three");
    text.run(style, "four");
    EXPECT_EQ(text.stats().entries, 4u);  // over capacity for now; the textures stay valid
    EXPECT_EQ(text.run(style, "one").texture, first.texture);
    text.beginFrame();
    text.run(style, "five");
    EXPECT_EQ(text.stats().entries, 2u);
}

TEST_F(TextCacheTest, AMissingFontIsReportedOnceAndDrawsNothing)
{
    TextStyle missing = style;
    missing.font = "fonts/NoSuchFace.ttf";
    for (int i = 0; i < 3; ++i) {
        const TextRun run = text.run(missing, "Hello");
        EXPECT_EQ(run.texture, nullptr);
        EXPECT_GT(run.size.x, 0.0f);  // an estimate, so layouts still have a size
    }
    EXPECT_GT(text.measure(missing, "Hello").x, 0.0f);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(text.stats().misses, 0u);
}

TEST_F(TextCacheTest, DrawnTextTakesTheStylesColour)
{
    addCamera();
    system->render();
    style.pixelSize = 40;
    style.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    const Vector2 size = text.draw(system->device(), style, "WWWW", {0.0f, 0.0f});
    int red = 0;
    int other = 0;
    for (int y = 0; y < static_cast<int>(size.y); ++y)
        for (int x = 0; x < static_cast<int>(size.x) && x < Width; ++x) {
            const Pixel p = pixel(x, y);
            if (p.r > 200 && p.g == 0 && p.b == 0)
                ++red;
            else if (p.g != 0 || p.b != 0)
                ++other;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
}
}  // namespace
