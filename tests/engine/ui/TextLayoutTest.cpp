#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = RichText::Run::Kind;

// Every character is half the size wide (bold: 0.6); ascent 0.8 and descent 0.2 of the size.
class FixedMetrics : public TextLayout::Metrics {
public:
    float width(std::string_view text, float size, bool bold) const override
    {
        return static_cast<float>(text.size()) * size * (bold ? 0.6f : 0.5f);
    }
    float ascent(float size, bool) const override { return size * 0.8f; }
    float descent(float size, bool) const override { return size * 0.2f; }
};

class TextLayoutTest : public ::testing::Test {
protected:
    const TextLayout& build(const char* source, float wrapWidth, std::vector<float> aspects = {})
    {
        RichText::parse(source, 10.0f, false, _runs);
        _layout.build(_runs, _metrics, wrapWidth, 1.0f, aspects);
        return _layout;
    }
    // Piece texts line by line: "ab|cd/ef" = line 0 has pieces "ab" and "cd", line 1 "ef".
    std::string lines() const
    {
        std::string out;
        int line = 0;
        bool first = true;
        for (const auto& p : _layout.pieces()) {
            while (line < p.line) {
                out += "/";
                ++line;
                first = true;
            }
            if (!first)
                out += "|";
            out += p.kind == Kind::Sprite ? "@" : p.text;
            first = false;
        }
        return out;
    }

    FixedMetrics _metrics;
    std::vector<RichText::Run> _runs;
    TextLayout _layout;
};

TEST_F(TextLayoutTest, WithoutWrapOnlyLineBreaksBreak)
{
    build("one two three\nfour", 0.0f);
    EXPECT_EQ(lines(), "one two three/four");
    ASSERT_EQ(_layout.lines().size(), 2u);
    EXPECT_FLOAT_EQ(_layout.width(), 13 * 5.0f);
    EXPECT_FLOAT_EQ(_layout.height(), 20.0f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndDropsTheSpaceAtTheBreak)
{
    // 5 units a character: "one two" is 35 wide, "one two three" 65.
    build("one two three four", 40.0f);
    EXPECT_EQ(lines(), "one two/three/four");
    EXPECT_FLOAT_EQ(_layout.lines()[0].width, 35.0f);
    // A word longer than the width keeps its own line rather than vanishing.
    build("a enormously b", 30.0f);
    EXPECT_EQ(lines(), "a/enormously/b");
}

TEST_F(TextLayoutTest, AWordAcrossStylesWrapsAsOne)
{
    build("aaaa <b>Sl</b>am", 40.0f);
    EXPECT_EQ(lines(), "aaaa/Sl|am");
    EXPECT_FLOAT_EQ(_layout.pieces()[1].width, 12.0f);  // bold
    EXPECT_FLOAT_EQ(_layout.pieces()[2].x, 12.0f);
}

TEST_F(TextLayoutTest, SizeRunsShareABaselineAndSetTheLineHeight)
{
    build("- 1<size=5> SEC</size>", 0.0f);
    ASSERT_EQ(_layout.pieces().size(), 2u);
    const auto& big = _layout.pieces()[0];
    const auto& small = _layout.pieces()[1];
    EXPECT_FLOAT_EQ(small.x, big.width);
    EXPECT_FLOAT_EQ(small.width, 4 * 2.5f);
    EXPECT_FLOAT_EQ(_layout.height(), 10.0f);  // the tallest run
    const Rect box{0, 0, 100, 50};
    const Vector2 a = _layout.pieceOrigin(big, box, TextLayout::HorizontalAlignment::Left, TextLayout::VerticalAlignment::Top);
    const Vector2 b = _layout.pieceOrigin(small, box, TextLayout::HorizontalAlignment::Left, TextLayout::VerticalAlignment::Top);
    EXPECT_FLOAT_EQ(a.y + big.descent, b.y + small.descent);  // same baseline
    EXPECT_FLOAT_EQ(a.y + big.descent, 50.0f - 8.0f);
}

TEST_F(TextLayoutTest, SpritesTakeTheirAspectAndMissingOnesNoRoom)
{
    build("+ <sprite index=0><sprite index=5>!", 0.0f, {2.0f});
    EXPECT_EQ(lines(), "+ |@|@|!");
    const auto& coin = _layout.pieces()[1];
    EXPECT_FLOAT_EQ(coin.width, 10.0f * TextLayout::SpriteHeight * 2.0f);
    EXPECT_FLOAT_EQ(_layout.pieces()[2].width, 0.0f);
    EXPECT_FLOAT_EQ(_layout.pieces()[3].x, coin.x + coin.width);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRect)
{
    build("ab\nabcd", 0.0f);  // widths 10 and 20, two lines of 10
    const Rect box{-50, -25, 100, 50};
    using H = TextLayout::HorizontalAlignment;
    using V = TextLayout::VerticalAlignment;
    struct Case {
        H h;
        V v;
        Vector2 first;  // lower-left of the first line's piece
    };
    const Case cases[] = {
        {H::Left, V::Top, {-50, 25 - 10}},
        {H::Center, V::Middle, {-5, 0}},
        {H::Right, V::Bottom, {40, -25 + 10}},
    };
    for (const Case& c : cases) {
        const Vector2 p = _layout.pieceOrigin(_layout.pieces()[0], box, c.h, c.v);
        EXPECT_FLOAT_EQ(p.x, c.first.x);
        EXPECT_FLOAT_EQ(p.y, c.first.y);
    }
    const Vector2 second = _layout.pieceOrigin(_layout.pieces()[1], box, H::Center, V::Middle);
    EXPECT_FLOAT_EQ(second.x, -10.0f);
    EXPECT_FLOAT_EQ(second.y, -10.0f);
}

TEST_F(TextLayoutTest, EmptyLinesKeepTheirHeight)
{
    build("a\n\nb", 0.0f);
    ASSERT_EQ(_layout.lines().size(), 3u);
    EXPECT_FLOAT_EQ(_layout.height(), 30.0f);
    build("", 0.0f);
    EXPECT_TRUE(_layout.pieces().empty());
    EXPECT_FLOAT_EQ(_layout.width(), 0.0f);
}


// A label's layout is built again each time its text changes: what a longer text left behind
// never shows in a shorter one, and the longer one comes back whole.
TEST_F(TextLayoutTest, BuildingAgainShowsOnlyTheNewText)
{
    struct Case {
        const char* source;
        const char* lines;
    };
    const Case cases[] = {
        {"<b>12,345</b> coins and <#ff0000ff>more</color>\nnext", "12,345| coins and |more/next"},
        {"x", "x"},
        {"", ""},
        {"<b>12,345</b> coins and <#ff0000ff>more</color>\nnext", "12,345| coins and |more/next"},
        {"a\nb", "a/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        build(c.source, 0.0f);
        EXPECT_EQ(lines(), c.lines);
    }
    EXPECT_FALSE(_layout.pieces()[0].bold);  // "a" took the place of the bold "12,345"
}
}  // namespace
