/*
 * Checks the named colour table, the conversions between bytes, hex text and float colours, and
 * the relative luminance. The table is compared with the system's X11 colour list, and a small
 * built-in map takes precedence over that list. Hex parsing is tested first on fixed strings, then
 * together with formatting in a round trip over the 256 byte values.
 */
#include "game/util/ColorExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Compares channel by channel with gtest's float tolerance of four units in the last place. The
// label is printed on failure, because the helper is called from loops where the line number alone
// doesn't tell the case.
void expectColor(Color actual, Color expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

TEST(ColorExtensionTest, OneHundredFortyNamedColoursMatchTheirKeywords)
{
    const auto colors = ColorExtension::NamedColors();
    // The size must be asserted before front and back are read, since these are undefined on an
    // empty range.
    ASSERT_EQ(colors.size(), 140u);
    EXPECT_EQ(colors.front().name, "AliceBlue");
    EXPECT_EQ(colors.back().name, "YellowGreen");

    // The X11 colour list is an independent reference for most keywords; where the web's keywords
    // differ from X11, or X11 lacks them, the keyword's value stands here.
    const std::map<std::string, std::array<int, 3>> web = {
        {"gray", {128, 128, 128}}, {"green", {0, 128, 0}},   {"maroon", {128, 0, 0}},  {"purple", {128, 0, 128}},
        {"aqua", {0, 255, 255}},   {"crimson", {220, 20, 60}}, {"fuchsia", {255, 0, 255}}, {"indigo", {75, 0, 130}},
        {"lime", {0, 255, 0}},     {"olive", {128, 128, 0}}, {"silver", {192, 192, 192}}, {"teal", {0, 128, 128}},
    };
    std::ifstream rgb("/usr/share/X11/rgb.txt");
    // Skipping returns from the test, so without the list just the size, first name and last name
    // are checked.
    if (!rgb)
        GTEST_SKIP() << "no X11 colour list to compare with";
    std::map<std::string, std::array<int, 3>> x11;
    for (std::string line; std::getline(rgb, line);) {
        std::istringstream in(line);
        std::array<int, 3> c{};
        std::string name, word;
        // Lines that don't start with three integers, such as headers or blank lines, are passed
        // over.
        if (!(in >> c[0] >> c[1] >> c[2]))
            continue;
        // Names of several words are joined, so "alice blue" gets the key "aliceblue" and matches
        // the lowered table name. If two lines give the same key, the later one overwrites the
        // earlier.
        while (in >> word)
            name += word;
        x11[lower(name)] = c;
    }
    for (const auto& named : colors) {
        std::string key = lower(named.name);
        // The table and the X11 list spell this name differently, so the key is translated before
        // the lookup.
        if (key == "lightgoldenodyellow")
            key = "lightgoldenrodyellow";
        const auto& table = web.count(key) ? web : x11;
        // The assertion ends the test at a missing key, before at() could throw.
        ASSERT_TRUE(table.count(key)) << key;
        const auto& c = table.at(key);
        expectColor(named.color, ColorExtension::RGBToColor(c[0], c[1], c[2]), key);
    }
}

TEST(ColorExtensionTest, RgbToColorDividesBy255WithoutClamping)
{
    EXPECT_EQ(ColorExtension::RGBToColor(255, 0, 0), ColorExtension::Red);
    // 510 / 255 = 2, -255 / 255 = -1 and 51 / 255 = 0.2. Alpha is already a fraction and is stored
    // undivided.
    expectColor(ColorExtension::RGBToColor(510, -255, 51, 0.5f), Color(2.0f, -1.0f, 0.2f, 0.5f), "unclamped");
    EXPECT_EQ(ColorExtension::WithAlpha(ColorExtension::Red, 0.25f), Color(1, 0, 0, 0.25f));
}

TEST(ColorExtensionTest, HexToColorReadsHtmlHexForms)
{
    // The leading # is optional, and letters may be in either case. In the short forms each digit
    // is doubled: F80 reads as FF, 88, 00, which is 255, 136, 0, and a fourth digit 8 gives alpha
    // 136 / 255. Without alpha digits the colour is opaque. Wrong lengths, foreign characters and
    // colour names give black instead of an error.
    const struct {
        const char* hex;
        Color expected;
    } cases[] = {
        {"1F2428", ColorExtension::RGBToColor(31, 36, 40)},
        {"#57FF6DFF", ColorExtension::RGBToColor(0x57, 0xFF, 0x6D)},
        {"#009688ff", ColorExtension::RGBToColor(0, 0x96, 0x88)},
        {"#DBDBDB80", ColorExtension::RGBToColor(0xDB, 0xDB, 0xDB, 128 / 255.0f)},
        {"#F80", ColorExtension::RGBToColor(255, 136, 0)},
        {"F808", ColorExtension::RGBToColor(255, 136, 0, 136 / 255.0f)},
        // Not a hex colour: opaque black.
        {"", Color::black()},
        {"#12345", Color::black()},
        {"#GG0000", Color::black()},
        {"12#345", Color::black()},
        {"red", Color::black()},
    };
    for (const auto& c : cases)
        expectColor(ColorExtension::HexToColor(c.hex), c.expected, c.hex);
}

TEST(ColorExtensionTest, ColorToHexRoundsHalvesToEvenAndClamps)
{
    // Channels are limited to 0..1 and scaled by 255, so 2.0 becomes FF and -1.0 becomes 00. 0.1
    // gives 25.5, which goes to the even 26, written 1A. Alpha is always written, and there is no
    // leading #.
    const struct {
        Color color;
        const char* hex;
    } cases[] = {
        {Color(1.0f, 0.5f, 0.0f, 1.0f), "FF8000FF"},  // 127.5 goes to the even 128
        {Color(2.0f, -1.0f, 0.1f, 0.0f), "FF001A00"},
        {ColorExtension::HexToColor("#57FF6DFF"), "57FF6DFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorExtension::ColorToHex(c.color), c.hex);
    // Every byte survives the trip through a colour.
    for (int b = 0; b < 256; ++b) {
        // Green runs against the other channels, so swapped channels show up: b = 10 gives 0A, F5,
        // 0A, 0A.
        const Color color = ColorExtension::RGBToColor(b, 255 - b, b, b / 255.0f);
        EXPECT_EQ(ColorExtension::HexToColor(ColorExtension::ColorToHex(color)), color) << b;
    }
}

// Reference values from WCAG's formula: the ends, the primaries' weights, and a mid grey, which
// looks far darker than half.
TEST(ColorExtensionTest, RelativeLuminanceWeighsTheChannelsAsTheEyeDoes)
{
    // The three primaries' weights add up to 1, the value for white. Gray is 128 / 255, about
    // 0.502, yet its luminance is just 0.2159. For 0.02 the straight part gives 0.00155 while the
    // power curve would give about 0.00176, a gap wider than the 1e-4 tolerance, so the row tells
    // the two branches apart.
    const struct {
        Color color;
        float luminance;
    } cases[] = {
        {ColorExtension::Black, 0.0f},         {ColorExtension::White, 1.0f},
        {ColorExtension::Red, 0.2126f},        {ColorExtension::Lime, 0.7152f},
        {ColorExtension::Blue, 0.0722f},       {ColorExtension::Gray, 0.2159f},
        {Color(0.02f, 0.02f, 0.02f, 1.0f), 0.02f / 12.92f},  // the straight part near black
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ColorExtension::RelativeLuminance(c.color), c.luminance, 1e-4f) << ColorExtension::ColorToHex(c.color);
}

}  // namespace
