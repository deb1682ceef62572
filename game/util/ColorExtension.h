/*
 * Defines the named colours once as a macro list and converts colours to and from bytes and hex
 * text. The list is expanded here into constants and again in the source file into the table
 * behind NamedColors, so a row added to it appears in both and the two cannot drift apart. The
 * conversions meet in Color, whose channels are floats: "#F80" is read as the bytes 255, 136, 0
 * and 255, and ColorToHex writes that colour as "FF8800FF". The functions are static, so no object
 * is needed to call them.
 */
#pragma once

#include "engine/math/Color.h"

#include <span>
#include <string>
#include <string_view>

// Every named colour once: the CSS extended colour keywords written with "gray", as 8-bit channels.
// LightGoldenodYellow is the keyword lightgoldenrodyellow under the name the game has always used.
#define SLAMSHAFT_NAMED_COLORS(X) \
    X(AliceBlue, 240, 248, 255) \
    X(AntiqueWhite, 250, 235, 215) \
    X(Aqua, 0, 255, 255) \
    X(Aquamarine, 127, 255, 212) \
    X(Azure, 240, 255, 255) \
    X(Beige, 245, 245, 220) \
    X(Bisque, 255, 228, 196) \
    X(Black, 0, 0, 0) \
    X(BlanchedAlmond, 255, 235, 205) \
    X(Blue, 0, 0, 255) \
    X(BlueViolet, 138, 43, 226) \
    X(Brown, 165, 42, 42) \
    X(Burlywood, 222, 184, 135) \
    X(CadetBlue, 95, 158, 160) \
    X(Chartreuse, 127, 255, 0) \
    X(Chocolate, 210, 105, 30) \
    X(Coral, 255, 127, 80) \
    X(CornflowerBlue, 100, 149, 237) \
    X(Cornsilk, 255, 248, 220) \
    X(Crimson, 220, 20, 60) \
    X(Cyan, 0, 255, 255) \
    X(DarkBlue, 0, 0, 139) \
    X(DarkCyan, 0, 139, 139) \
    X(DarkGoldenrod, 184, 134, 11) \
    X(DarkGray, 169, 169, 169) \
    X(DarkGreen, 0, 100, 0) \
    X(DarkKhaki, 189, 183, 107) \
    X(DarkMagenta, 139, 0, 139) \
    X(DarkOliveGreen, 85, 107, 47) \
    X(DarkOrange, 255, 140, 0) \
    X(DarkOrchid, 153, 50, 204) \
    X(DarkRed, 139, 0, 0) \
    X(DarkSalmon, 233, 150, 122) \
    X(DarkSeaGreen, 143, 188, 143) \
    X(DarkSlateBlue, 72, 61, 139) \
    X(DarkSlateGray, 47, 79, 79) \
    X(DarkTurquoise, 0, 206, 209) \
    X(DarkViolet, 148, 0, 211) \
    X(DeepPink, 255, 20, 147) \
    X(DeepSkyBlue, 0, 191, 255) \
    X(DimGray, 105, 105, 105) \
    X(DodgerBlue, 30, 144, 255) \
    X(FireBrick, 178, 34, 34) \
    X(FloralWhite, 255, 250, 240) \
    X(ForestGreen, 34, 139, 34) \
    X(Fuchsia, 255, 0, 255) \
    X(Gainsboro, 220, 220, 220) \
    X(GhostWhite, 248, 248, 255) \
    X(Gold, 255, 215, 0) \
    X(Goldenrod, 218, 165, 32) \
    X(Gray, 128, 128, 128) \
    X(Green, 0, 128, 0) \
    X(GreenYellow, 173, 255, 47) \
    X(Honeydew, 240, 255, 240) \
    X(HotPink, 255, 105, 180) \
    X(IndianRed, 205, 92, 92) \
    X(Indigo, 75, 0, 130) \
    X(Ivory, 255, 255, 240) \
    X(Khaki, 240, 230, 140) \
    X(Lavender, 230, 230, 250) \
    X(Lavenderblush, 255, 240, 245) \
    X(LawnGreen, 124, 252, 0) \
    X(LemonChiffon, 255, 250, 205) \
    X(LightBlue, 173, 216, 230) \
    X(LightCoral, 240, 128, 128) \
    X(LightCyan, 224, 255, 255) \
    X(LightGoldenodYellow, 250, 250, 210) \
    X(LightGray, 211, 211, 211) \
    X(LightGreen, 144, 238, 144) \
    X(LightPink, 255, 182, 193) \
    X(LightSalmon, 255, 160, 122) \
    X(LightSeaGreen, 32, 178, 170) \
    X(LightSkyBlue, 135, 206, 250) \
    X(LightSlateGray, 119, 136, 153) \
    X(LightSteelBlue, 176, 196, 222) \
    X(LightYellow, 255, 255, 224) \
    X(Lime, 0, 255, 0) \
    X(LimeGreen, 50, 205, 50) \
    X(Linen, 250, 240, 230) \
    X(Magenta, 255, 0, 255) \
    X(Maroon, 128, 0, 0) \
    X(MediumAquamarine, 102, 205, 170) \
    X(MediumBlue, 0, 0, 205) \
    X(MediumOrchid, 186, 85, 211) \
    X(MediumPurple, 147, 112, 219) \
    X(MediumSeaGreen, 60, 179, 113) \
    X(MediumSlateBlue, 123, 104, 238) \
    X(MediumSpringGreen, 0, 250, 154) \
    X(MediumTurquoise, 72, 209, 204) \
    X(MediumVioletRed, 199, 21, 133) \
    X(MidnightBlue, 25, 25, 112) \
    X(Mintcream, 245, 255, 250) \
    X(MistyRose, 255, 228, 225) \
    X(Moccasin, 255, 228, 181) \
    X(NavajoWhite, 255, 222, 173) \
    X(Navy, 0, 0, 128) \
    X(OldLace, 253, 245, 230) \
    X(Olive, 128, 128, 0) \
    X(Olivedrab, 107, 142, 35) \
    X(Orange, 255, 165, 0) \
    X(Orangered, 255, 69, 0) \
    X(Orchid, 218, 112, 214) \
    X(PaleGoldenrod, 238, 232, 170) \
    X(PaleGreen, 152, 251, 152) \
    X(PaleTurquoise, 175, 238, 238) \
    X(PaleVioletred, 219, 112, 147) \
    X(PapayaWhip, 255, 239, 213) \
    X(PeachPuff, 255, 218, 185) \
    X(Peru, 205, 133, 63) \
    X(Pink, 255, 192, 203) \
    X(Plum, 221, 160, 221) \
    X(PowderBlue, 176, 224, 230) \
    X(Purple, 128, 0, 128) \
    X(Red, 255, 0, 0) \
    X(RosyBrown, 188, 143, 143) \
    X(RoyalBlue, 65, 105, 225) \
    X(SaddleBrown, 139, 69, 19) \
    X(Salmon, 250, 128, 114) \
    X(SandyBrown, 244, 164, 96) \
    X(SeaGreen, 46, 139, 87) \
    X(Seashell, 255, 245, 238) \
    X(Sienna, 160, 82, 45) \
    X(Silver, 192, 192, 192) \
    X(SkyBlue, 135, 206, 235) \
    X(SlateBlue, 106, 90, 205) \
    X(SlateGray, 112, 128, 144) \
    X(Snow, 255, 250, 250) \
    X(SpringGreen, 0, 255, 127) \
    X(SteelBlue, 70, 130, 180) \
    X(Tan, 210, 180, 140) \
    X(Teal, 0, 128, 128) \
    X(Thistle, 216, 191, 216) \
    X(Tomato, 255, 99, 71) \
    X(Turquoise, 64, 224, 208) \
    X(Violet, 238, 130, 238) \
    X(Wheat, 245, 222, 179) \
    X(White, 255, 255, 255) \
    X(WhiteSmoke, 245, 245, 245) \
    X(Yellow, 255, 255, 0) \
    X(YellowGreen, 154, 205, 50)

// Conversions between colours, 8-bit channels and hex text, and the named colour constants.
class ColorExtension {
public:
    // One row of the table behind NamedColors. The name is a view and owns no text: in the table
    // it points at a string literal, which lives as long as the program, but a row built elsewhere
    // must keep its own text alive. The spelling is exactly that of the constant, capitals
    // included, so a lookup for "darkred" has to fold case to find "DarkRed".
    struct NamedColor {
        std::string_view name;
        // Values are not unique: Aqua and Cyan are both (0, 255, 255), and Fuchsia and Magenta
        // both (255, 0, 255). A search by colour from the front therefore finds Aqua and Fuchsia,
        // and the name cannot be recovered from the colour alone.
        Color color;
    };

// Turns a row such as X(Navy, 0, 0, 128) into a static constexpr Color named Navy. The semicolon
// is part of the macro, which is why the expansion below has none. Color::fromBytes must stay
// constexpr, since these constants and the table built from them are evaluated at compile time.
// The helper macro is undefined straight after use, while the list itself stays defined because
// the source file expands it again.
#define SLAMSHAFT_DECLARE_COLOR(name, r, g, b) static constexpr Color name = Color::fromBytes(r, g, b);
    SLAMSHAFT_NAMED_COLORS(SLAMSHAFT_DECLARE_COLOR)
#undef SLAMSHAFT_DECLARE_COLOR

    // The named colours in declaration order.
    static std::span<const NamedColor> NamedColors();

    // Channels divided by 255, not clamped.
    static Color RGBToColor(int red, int green, int blue) { return RGBToColor(red, green, blue, 1.0f); }
    // The scales differ: red, green and blue run from 0 to 255, but alpha is passed through
    // undivided, so opaque is 1 and not 255. For example (255, 128, 0, 0.5) gives about (1, 0.502,
    // 0, 0.5). A red of 510 gives 2, which ColorToHex would later clamp to "FF".
    static Color RGBToColor(int red, int green, int blue, float alpha);
    // "#" then 3, 4, 6 or 8 hex digits (RGB, RGBA, RRGGBB, RRGGBBAA); the "#" may be left out.
    // Text that is not such a colour gives opaque black.
    static Color HexToColor(std::string_view hex);
    // The colour comes in by value, so the caller's own is left unchanged and a named constant can
    // be passed directly, as in WithAlpha(Red, 0.5f).
    static Color WithAlpha(Color color, float alpha) { return color.withAlpha(alpha); }
    // Eight upper-case hex digits RRGGBBAA, no "#"; channels rounded half to even and clamped.
    static std::string ColorToHex(Color color);
    // WCAG's relative luminance, 0 for black to 1 for white: how light a colour looks.
    static float RelativeLuminance(Color color);
};
