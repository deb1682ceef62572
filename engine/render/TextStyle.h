#pragma once

#include "engine/math/Color.h"

#include <string_view>

// How a run of text looks. The font is a path relative to the assets root. Colour does not change
// the cached picture (runs are rendered white and tinted when drawn), so fading or recolouring a
// label costs no re-rendering.
struct TextStyle {
    static constexpr std::string_view RegularFont = "fonts/DejaVuSans.ttf";
    static constexpr std::string_view BoldFont = "fonts/DejaVuSans-Bold.ttf";

    std::string_view font = RegularFont;
    int pixelSize = 24;
    bool bold = false;
    Color color = Color::white();
};
