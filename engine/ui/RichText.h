#pragma once

#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

// The rich-text markup of labels: <#RRGGBBAA>…</color> (also <#RRGGBB>, <color=#…>), <size=N>…</size>
// (N in canvas units, N% of the label's size, or +N / -N from it), <b>…</b>, <sprite index=N> (also
// <sprite=N>), <br> and line breaks. Tags nest; a tag left open runs to the end; a closing tag with
// nothing open is dropped; anything else between angle brackets is shown as it stands.
class RichText {
public:
    struct Run {
        enum class Kind { Text, Sprite, LineBreak };
        Kind kind = Kind::Text;
        std::string text;  // Text runs only
        float size = 0.0f;
        bool bold = false;
        bool hasColor = false;  // false: the label's own colour
        Color color = Color::white();
        int spriteIndex = -1;  // Sprite runs only
    };

    // Replaces `runs` with the runs of `source`; a run keeps one style throughout.
    static void parse(std::string_view source, float baseSize, bool baseBold, std::vector<Run>& runs);
    // The same for text shown as typed (an input field): no tags, only line breaks.
    static void parseLiteral(std::string_view source, float baseSize, bool baseBold, std::vector<Run>& runs);
    // The text without its markup (sprites and breaks dropped), e.g. for measuring or logs.
    static std::string plainText(std::string_view source);
    static bool parseHexColor(std::string_view hex, Color& out);
};
