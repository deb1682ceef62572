/*
 * Checks cached glyph drawing against SDL_ttf's own rendering of the same line, and checks the
 * cache's measuring, face selection, eviction and failure handling. For picture tests, fromGlyphs
 * and wholeLine each clear the same target, draw at its top-left corner and read it back, and
 * differing counts the pixels that disagree. The other tests watch the cache's counters, the
 * allocation count or the collected warnings. The cache belongs to the fixture's render system, so
 * its faces and counters start anew with each test.
 */
#include "AllocationCounter.h"
#include "RenderFixture.h"

#include "engine/render/AssetPath.h"
#include "engine/render/RenderLibraries.h"
#include "engine/render/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
// Wide enough for a line of 40 px type.
class TextCacheTest : public RenderTest {
protected:
    static constexpr int LineWidth = 480;
    static constexpr int LineHeight = 120;

    TextCacheTest() : RenderTest(LineWidth, LineHeight) {}

    void clearToBlack()
    {
        SDL_SetRenderDrawColor(target->renderer(), 0, 0, 0, 255);
        SDL_RenderClear(target->renderer());
    }

    // Returns the whole target row by row, so pixel (x, y) is at index y * LineWidth + x. Queued
    // draws are flushed before reading, and the pitch passed to SDL is in bytes, four per pixel.
    std::vector<std::uint32_t> readBack()
    {
        SDL_RenderFlush(target->renderer());
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(LineWidth) * LineHeight);
        SDL_RenderReadPixels(target->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), LineWidth * 4);
        return pixels;
    }

    // The line as SDL_ttf renders it whole, blended onto black at the top-left corner.
    std::vector<std::uint32_t> wholeLine(std::string_view file, int pixels, bool emboldened, const std::string& utf8)
    {
        // This opens a font of its own, apart from the cache, so SDL_ttf has to be initialised
        // here and the font closed below.
        RenderLibraries::ensureText();
        TTF_Font* font = TTF_OpenFont(AssetPath::resolve(file).c_str(), pixels);
        EXPECT_NE(font, nullptr);
        if (emboldened)
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(target->renderer(), line);
        // Blended text keeps its coverage in alpha. Blending it over black gives the soft edges
        // the same background that the glyph version is drawn on.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        clearToBlack();
        const SDL_Rect box{0, 0, line->w, line->h};
        SDL_RenderCopy(target->renderer(), texture, nullptr, &box);
        std::vector<std::uint32_t> picture = readBack();
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(line);
        TTF_CloseFont(font);
        return picture;
    }

    std::vector<std::uint32_t> fromGlyphs(const TextStyle& style, const std::string& utf8)
    {
        clearToBlack();
        text.draw(system->device(), style, utf8, {0.0f, 0.0f});
        return readBack();
    }

    // Bound to the render system's own cache, which the base class has already built by the time
    // this member is initialised.
    TextCache& text = system->text();
    TextStyle style{TextStyle::RegularFont, 20, false, Color::white()};
};

// Pixels whose colours differ by more than a level or two.
std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    // The shifts pick blue, green and red, and alpha is ignored. The break counts a pixel once
    // however many channels differ: 0x102030 against 0x1F2F3F adds one, not three. The second
    // picture must be at least as long as the first.
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) > 2) {
                ++count;
                break;
            }
    return count;
}

// Where the ink of two neighbouring glyphs overlaps, SDL_ttf adds their coverage and the atlas
// blends one over the other: a pixel or two of a tight pair.
constexpr std::size_t OverlappingInk = 2;

TEST_F(TextCacheTest, ALineDrawnFromGlyphsIsThePictureSdlTtfMakesOfItWhole)
{
    struct Case {
        std::string_view file;
        int pixels;
        bool bold;
        std::string utf8;
    };
    // The literal is split before the 5 because a hex escape takes in as many hex digits as
    // follow, so the digit would otherwise join \xAC. The case with \xFF and \xC3( is malformed
    // UTF-8, for which the cache must make the same replacements as SDL_ttf.
    const Case cases[] = {
        {TextStyle::RegularFont, 20, false, "Score 1,234 - 45% done"},
        {TextStyle::BoldFont, 40, false, "AVATAR Tj WAVY fj"},  // pairs a kerning table would move
        {TextStyle::RegularFont, 17, false, "caf\xC3\xA9 \xE2\x82\xAC" "5 \xC3\x9F\xCE\xA9"},
        {TextStyle::RegularFont, 24, false, "  spaces  around  "},
        {TextStyle::RegularFont, 24, false, "bad \xFF\xC3( bytes"},
        {TextStyle::RegularFont, 30, false, "jy/|\\@"},  // ink left of the pen and below the line
        {TextStyle::RegularFont, 60, false, "\xC4\x82g"},     // ink above the ascent: the line grows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const TextStyle s{c.file, c.pixels, false, Color::white()};
        EXPECT_LE(differing(fromGlyphs(s, c.utf8), wholeLine(c.file, c.pixels, false, c.utf8)), OverlappingInk);
        int width = 0;
        // The width must match SDL_ttf's exactly, with no tolerance, so advances and kerning have
        // to add up to the same whole pixels.
        TTF_SizeUTF8(text.font(c.file, c.pixels, false)->ttf(), c.utf8.c_str(), &width, nullptr);
        EXPECT_EQ(text.measure(s, c.utf8).x, static_cast<float>(width));
    }
}

TEST_F(TextCacheTest, GlyphsAreRasterisedOnceAndAChangingNumberThenAllocatesNothing)
{
    // Preparing the printable ASCII set first covers every character the countdown uses, so the
    // glyph count taken here must still hold after the last frame.
    text.prepare(style, TextCache::PrintableAscii);
    const std::uint64_t prepared = text.stats().glyphs;
    EXPECT_EQ(prepared, TextCache::PrintableAscii.size());
    std::string countdown;
    // The longest text is nine characters, such as "Time 1059", so the reserved buffer is never
    // outgrown and the string adds nothing to the allocation count.
    countdown.reserve(32);
    const auto drawFrame = [&](int tick) {
        text.beginFrame();
        countdown = "Time ";
        countdown += std::to_string(1000 + tick);  // short: within the string's own room
        text.draw(system->device(), style, countdown, {0.0f, 0.0f});
        TextStyle tinted = style;
        tinted.color = Color(1.0f, 0.5f, 0.0f, 0.5f);
        text.draw(system->device(), tinted, countdown, Rect(0.0f, 40.0f, 120.0f, 30.0f), 0.0f);  // stretched
        SDL_RenderFlush(target->renderer());
    };
    drawFrame(0);  // each kind of draw meets the page once
    // Counting starts after the warm-up frame. The 59 frames that follow each draw a new number
    // twice, plain and then tinted into a box, and together may not allocate once.
    const std::size_t before = AllocationCounter::allocations();
    for (int tick = 1; tick < 60; ++tick)
        drawFrame(tick);
    EXPECT_EQ(AllocationCounter::allocations() - before, 0u) << AllocationCounter::counted();
    EXPECT_EQ(text.stats().glyphs, prepared);
}

TEST_F(TextCacheTest, MeasuringMatchesTheDrawnBoxAndBoldIsWider)
{
    const Vector2 measured = text.measure(style, "Slam Shaft");
    EXPECT_GT(measured.x, 50.0f);
    // The height comes from the font, not from the letters in the text. That is why the empty
    // string below measures zero wide but still a full line high.
    EXPECT_EQ(measured.y, static_cast<float>(text.font(style.font, style.pixelSize, false)->height()));
    EXPECT_EQ(text.draw(system->device(), style, "Slam Shaft", {0.0f, 0.0f}), measured);
    EXPECT_GT(text.measure(style, "Slam Shaft!!").x, measured.x);
    TextStyle bold = style;
    bold.bold = true;
    EXPECT_GT(text.measure(bold, "Slam Shaft").x, measured.x);
    EXPECT_EQ(text.measure(style, "").x, 0.0f);
    EXPECT_EQ(text.measure(style, "").y, measured.y);
}

TEST_F(TextCacheTest, BoldPicksTheBoldFaceBesideTheRegularOne)
{
    const Font* regular = text.font(TextStyle::RegularFont, 20, false);
    const Font* bold = text.font(TextStyle::RegularFont, 20, true);
    const Font* boldFile = text.font(TextStyle::BoldFont, 20, false);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);
    EXPECT_EQ(text.font(TextStyle::RegularFont, 20, false), regular);  // faces are kept
    // Asking for the regular file with the bold flag must give the widths of the real bold file. A
    // regular face thickened artificially need not have those advances.
    EXPECT_EQ(bold->measure("Mission 12"), boldFile->measure("Mission 12"));
}

TEST_F(TextCacheTest, ManyGlyphsFillPagesAndStillDrawTheWholeLinesPicture)
{
    const TextStyle large{TextStyle::RegularFont, 60, false, Color::white()};
    std::string many;
    // These code points take two UTF-8 bytes each: the lead byte carries the bits above the low
    // six, the next byte the low six. 0x100 becomes C4 80 and 0x24F becomes C9 8F, 336 characters
    // in 672 bytes. The eight-byte pieces cut below are therefore four whole characters each.
    for (char32_t point = 0x100; point < 0x250; ++point) {  // Latin Extended: a few hundred glyphs
        many += static_cast<char>(0xC0 | (point >> 6));
        many += static_cast<char>(0x80 | (point & 0x3F));
    }
    text.prepare(large, many);
    EXPECT_GT(text.stats().glyphs, 300u);
    // The first glyphs and the last sit on different pages; one line draws from both.
    const std::string line = many.substr(0, 8) + many.substr(many.size() - 8);
    EXPECT_LE(differing(fromGlyphs(large, line), wholeLine(TextStyle::RegularFont, 60, false, line)), OverlappingInk);
}

TEST_F(TextCacheTest, BeyondItsCapacityTheLeastRecentlyUsedFacesCloseButNotOneUsedThisFrame)
{
    // With room for two faces, sizes 10, 11 and 12 are used in three separate frames. The third
    // goes over the limit, so size 10, unused for longest, is the one eviction.
    text.setCapacity(2);
    for (int size : {10, 11, 12}) {
        text.beginFrame();
        text.measure(TextStyle{TextStyle::RegularFont, size, false, Color::white()}, "a");
    }
    EXPECT_EQ(text.stats().faces, 2u);
    EXPECT_EQ(text.stats().evictions, 1u);

    // All three sizes belong to one frame, so none of them may close even though the limit is two.
    // Sizes 11 and 12 from earlier frames may, which leaves three faces.
    text.beginFrame();
    for (int size : {20, 21, 22})
        text.measure(TextStyle{TextStyle::RegularFont, size, false, Color::white()}, "a");
    EXPECT_EQ(text.stats().faces, 3u);  // over capacity until the frame ends: all three are in use
    // A new frame releases that hold. Sizes 22 and 23 are used in it, so 20 and 21 can go and the
    // count returns to two.
    text.beginFrame();
    text.measure(TextStyle{TextStyle::RegularFont, 22, false, Color::white()}, "a");
    text.measure(TextStyle{TextStyle::RegularFont, 23, false, Color::white()}, "a");
    EXPECT_EQ(text.stats().faces, 2u);
}

TEST_F(TextCacheTest, AMissingFontIsReportedOnceAndDrawsNothing)
{
    TextStyle missing = style;
    missing.font = "fonts/NoSuchFace.ttf";
    addCamera();
    system->render();
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(text.draw(system->device(), missing, "Hello", {0.0f, 0.0f}).x, 0.0f);  // an estimate, for layouts
    // A failed font comes back as null. Three draws and this lookup together may log one warning,
    // so the failure has to be remembered, and no texture may have been made for it.
    EXPECT_EQ(text.font(missing.font, missing.pixelSize, false), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(system->device().stats().textures, 0);
}

TEST_F(TextCacheTest, DrawnTextTakesTheStylesColourAndTurnsAboutItsBox)
{
    addCamera();
    system->render();
    style.pixelSize = 40;
    style.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    const Vector2 size = text.draw(system->device(), style, "WWWW", {0.0f, 0.0f});
    int red = 0;
    int other = 0;
    for (int y = 0; y < static_cast<int>(size.y); ++y)
        for (int x = 0; x < static_cast<int>(size.x); ++x) {
            const Pixel p = pixel(x, y);
            // Soft edges of red text over black are darker red, with green and blue still zero.
            // They fall in neither count, so any green or blue at all means the tint went wrong.
            if (p.r > 200 && p.g == 0 && p.b == 0)
                ++red;
            else if (p.g != 0 || p.b != 0)
                ++other;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);

    // A line turned a quarter about its box's centre stands upright there, as narrow as it was high.
    clearToBlack();
    const Rect box(100.0f, 40.0f, size.x, size.y);
    text.draw(system->device(), style, "WWWW", box, 90.0f);
    SDL_RenderFlush(target->renderer());
    // The bounds start inside out, so the first red pixel sets both. If nothing is drawn, right -
    // left is -480 and the lower limit below fails. Right is one past the last column, which makes
    // the difference a width.
    int left = LineWidth;
    int right = 0;
    for (int y = 0; y < LineHeight; ++y)
        for (int x = 0; x < LineWidth; ++x)
            if (pixel(x, y).r > 100) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    EXPECT_LE(right - left, static_cast<int>(size.y));
    EXPECT_GT(right - left, static_cast<int>(size.y) / 2);
    // Turning about the box's centre leaves the middle of the ink near the box's middle, 100 plus
    // half its width. Turning about a corner would shift it well away.
    EXPECT_NEAR(0.5f * static_cast<float>(left + right), box.center().x, 3.0f);
}
}  // namespace
