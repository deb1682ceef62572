/*
 * Turns colours into hex text and back, and lists the named ones. HexToColor strips the "#", has
 * parseChannels read the digits into bytes and falls back to black on failure, while ColorToHex
 * takes each float channel through channelByte. Nothing here keeps state between calls.
 */
#include "game/util/ColorExtension.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

#define SLAMSHAFT_COLOR_ENTRY(name, r, g, b) ColorExtension::NamedColor{#name, ColorExtension::name},
// Expands the header's colour list a second time, so the table and the constants come from the
// same rows in the same order.
constexpr ColorExtension::NamedColor NamedColorTable[] = {SLAMSHAFT_NAMED_COLORS(SLAMSHAFT_COLOR_ENTRY)};
#undef SLAMSHAFT_COLOR_ENTRY

std::optional<int> hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Channel bytes from the digits after "#": short forms double each digit, alpha defaults to opaque.
std::optional<std::array<int, 4>> parseChannels(std::string_view digits)
{
    const size_t size = digits.size();
    if (size != 3 && size != 4 && size != 6 && size != 8)
        return std::nullopt;
    const bool shortForm = size <= 4;
    const size_t width = shortForm ? 1 : 2;
    std::array<int, 4> channels{0, 0, 0, 255};
    for (size_t c = 0; c < size / width; ++c) {
        int value = 0;
        for (size_t k = 0; k < width; ++k) {
            const std::optional<int> d = hexDigit(digits[c * width + k]);
            if (!d)
                return std::nullopt;
            value = value * 16 + *d;
        }
        // Multiplying by 17 doubles the digit: "8" gives 8 * 17 = 136, which is 0x88, and "F"
        // gives 255.
        channels[c] = shortForm ? value * 17 : value;
    }
    return channels;
}

int channelByte(float channel)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const float scaled = std::nearbyint(channel * 255.0f);
    // Written as a negation so that NaN also gives 0. Both range tests come before the cast, which
    // is undefined for values an int cannot hold.
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255 : static_cast<int>(scaled);
}

}  // namespace

std::span<const ColorExtension::NamedColor> ColorExtension::NamedColors()
{
    return NamedColorTable;
}

Color ColorExtension::RGBToColor(int red, int green, int blue, float alpha)
{
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha};
}

Color ColorExtension::HexToColor(std::string_view hex)
{
    const bool hasHash = hex.find('#') != std::string_view::npos;
    // front() is evaluated only once a "#" has been found, so never on empty text, which fails the
    // length test instead.
    if (hasHash && hex.front() != '#')
        return Color::black();
    const std::optional<std::array<int, 4>> c = parseChannels(hasHash ? hex.substr(1) : hex);
    if (!c)
        return Color::black();
    return Color::fromBytes((*c)[0], (*c)[1], (*c)[2], (*c)[3]);
}

std::string ColorExtension::ColorToHex(Color color)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(8);
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        const int byte = channelByte(channel);
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0x0F];
    }
    return hex;
}

float ColorExtension::RelativeLuminance(Color color)
{
    // Undoes the sRGB transfer curve, because the weights below apply to linear light. They sum to
    // 1, so white gives 1.
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}
