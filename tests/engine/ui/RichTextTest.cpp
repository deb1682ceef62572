#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = RichText::Run::Kind;

// A compact picture of the runs: text as is, styles in brackets when they differ from the base.
std::string describe(const std::vector<RichText::Run>& runs)
{
    std::string out;
    for (const RichText::Run& r : runs) {
        if (!out.empty())
            out += "|";
        if (r.kind == Kind::LineBreak) {
            out += "\\n";
            continue;
        }
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about "literal" + std::string here.
        if (r.kind == Kind::Sprite)
            out.append("sprite").append(std::to_string(r.spriteIndex));
        else
            out += r.text;
        std::string style;
        if (r.size != 10.0f)
            style.append("s").append(std::to_string(static_cast<int>(r.size * 10.0f + 0.5f)));
        if (r.bold)
            style += "b";
        if (r.hasColor)
            style.append("c")
                .append(std::to_string(static_cast<int>(r.color.r * 255.0f + 0.5f)))
                .append(".")
                .append(std::to_string(static_cast<int>(r.color.a * 255.0f + 0.5f)));
        if (!style.empty())
            out += "[" + style + "]";
    }
    return out;
}

struct ParseCase {
    const char* source;
    const char* runs;
};

// Base size 10; "sN" is ten times the size, "cR.A" the red and alpha bytes.
const ParseCase parseCases[] = {
    {"plain", "plain"},
    {"<#FF0000FF>red</color> rest", "red[c255.255]| rest"},
    {"<#FF000080>half", "half[c255.128]"},                       // left open: runs to the end
    {"<#80000000><#FF0000FF>in</color>out</color>x", "in[c255.255]|out[c128.0]|x"},
    {"- 1<size=5> SEC</size>", "- 1| SEC[s50]"},
    {"<size=4.5>a</size><size=150%>b</size><size=+2>c</size>", "a[s45]|b[s150]|c[s120]"},
    {"<b>bold <size=20>big</size></b>", "bold [b]|big[s200b]"},
    {"<b><#FF0000FF>x</b>y</color>", "x[bc255.255]|y[c255.255]"},  // closed out of order
    {"+ <sprite index=0>", "+ |sprite0"},
    {"<sprite=2><sprite index=\"1\">", "sprite2|sprite1"},
    {"a\nb<br>c", "a|\\n|b|\\n|c"},
    {"<i>not ours</i>", "<i>not ours</i>"},                     // unknown tags are text
    {"<#GG0000FF>bad</color>", "<#GG0000FF>bad"},              // a bad colour is text; the stray close is dropped
    {"<size=abc>x", "<size=abc>x"},
    {"<sprite index=-1>", "<sprite index=-1>"},
    {"a < b > c", "a < b > c"},
    {"1 < 2 <b>", "1 < 2 "},
    {"</b></size>end", "end"},
    {"", ""},
};

TEST(RichTextTest, ParsesTheGamesTagsIntoStyledRuns)
{
    std::vector<RichText::Run> runs;
    for (const ParseCase& c : parseCases) {
        RichText::parse(c.source, 10.0f, false, runs);
        EXPECT_EQ(describe(runs), c.runs) << "source: " << c.source;
    }
}

TEST(RichTextTest, BaseBoldAppliesThroughout)
{
    std::vector<RichText::Run> runs;
    RichText::parse("a</b>b", 10.0f, true, runs);
    EXPECT_EQ(describe(runs), "ab[b]");
}

TEST(RichTextTest, HexColoursTakeSixOrEightDigits)
{
    Color c;
    ASSERT_TRUE(RichText::parseHexColor("#57FF6DFF", c));
    EXPECT_EQ(c, Color::fromBytes(0x57, 0xFF, 0x6D, 0xFF));
    ASSERT_TRUE(RichText::parseHexColor("1F2428", c));
    EXPECT_EQ(c, Color::fromBytes(0x1F, 0x24, 0x28, 0xFF));
    for (const char* bad : {"", "#", "#12345", "#1234567", "#12345G", "#123456789"})
        EXPECT_FALSE(RichText::parseHexColor(bad, c)) << bad;
}

TEST(RichTextTest, PlainTextDropsTheMarkup)
{
    EXPECT_EQ(RichText::plainText("<b>FPS: <#5BF96FFF>30</color></b> <i>"), "FPS: 30 <i>");
}

}  // namespace
