/*
 * Checks the figures taken from an HTML page (elements, deepest nesting and words) against small
 * pages counted by hand, then the limits beyond which a page is refused with a reason. Both tests
 * walk a table, so a further rule can be covered by adding a row.
 */
#include "engine/services/HtmlComplexity.h"

#include <gtest/gtest.h>

namespace {

std::string repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(HtmlComplexityTest, CountsElementsTheirNestingAndWords)
{
    // In the first row html, body, div, img, b and a make 6 elements. The deepest chain is html,
    // body, div, b, so the depth is 4; an img holds nothing and adds no level. What stands inside
    // a script or style counts neither as elements nor as words.
    const struct {
        std::string html;
        int elements;
        int depth;
        int words;
    } cases[] = {
        {"<html><body><div class=a><img src=x><b>Tower Tumble</b></div><a href=y>PLAY FREE</a></body></html>", 6, 4, 4},
        {"<!DOCTYPE html><!-- <div><div> --><p>one</p>", 1, 1, 1},
        {"<div/><div/><div/>", 3, 3, 0},  // HTML opens them all the same
        {"<br><hr><img><input><meta>", 5, 0, 0},
        {"<div></span></span><div></span>", 2, 2, 0},  // stray end tags close nothing
        {"<div><p><b>x</div><div>y</div>", 4, 3, 2},   // an end tag closes what it encloses
        {"<SCRIPT>if (a<b) { x = '<div><div>'; }</SCRIPT ><DIV>x</Div>", 2, 1, 1},
        {"<style>div > p { color: red }</style>", 1, 0, 0},
        {"text < more text <", 0, 0, 3},
    };
    for (const auto& c : cases) {
        const HtmlComplexity figures = HtmlComplexity::of(c.html);
        EXPECT_EQ(figures.elements, c.elements) << c.html;
        EXPECT_EQ(figures.depth, c.depth) << c.html;
        EXPECT_EQ(figures.words, c.words) << c.html;
    }
}

TEST(HtmlComplexityTest, PagesBeyondALimitAreRefusedWithTheReason)
{
    // Each page goes one past a single limit and stays within the others, so the reason can only
    // be the one expected.
    const struct {
        std::string html;
        const char* reason;
    } cases[] = {
        {std::string(HtmlComplexity::MaxBytes + 1, ' '), "the page is longer than 32 KB"},
        {repeat("<br>", HtmlComplexity::MaxElements + 1), "the page has more than 300 elements"},
        {repeat("<div>", HtmlComplexity::MaxDepth + 1), "the page nests elements more than 64 deep"},
        {repeat("ab ", HtmlComplexity::MaxWords + 1), "the page has more than 1000 words"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(HtmlComplexity::acceptable(c.html, reason));
        EXPECT_EQ(reason, c.reason);
    }
    std::string reason;
    // Exactly the greatest depth still passes, so the limit itself is allowed, and the reason
    // stays empty.
    EXPECT_TRUE(HtmlComplexity::acceptable(repeat("<div>", HtmlComplexity::MaxDepth) + repeat("ab ", 900), reason));
    EXPECT_EQ(reason, "");
}

}  // namespace
