/*
 * Checks the string helpers: cutting around a search text, removing or collapsing white space,
 * truncating, reversing and testing for emptiness. The tests are mostly tables of input and
 * expected text, run in a loop that prints the failing row. Text is UTF-8, and several rows make
 * sure that multi-byte characters are handled as wholes.
 */
#include "game/util/StringExtension.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Cut = std::string (*)(std::string_view, std::string_view);

TEST(StringExtensionTest, CutsAroundFirstAndLastOccurrence)
{
    // The "after" cuts keep the occurrence and drop what follows, while the "before" cuts drop the
    // occurrence along with what precedes it. For "ab)cd)" and ")", cutting after the first gives
    // "ab)" and cutting before the first gives "cd)". Cutting before the last leaves nothing,
    // because that occurrence ends the string.
    const struct {
        const char* name;
        Cut cut;
        const char* str;
        const char* input;
        const char* expected;
    } cases[] = {
        {"after first", StringExtension::RemoveEverythingAfterFirst, "ab)cd)", ")", "ab)"},
        {"after last", StringExtension::RemoveEverythingAfterLast, "ab)cd)", ")", "ab)cd)"},
        {"before first", StringExtension::RemoveEverythingBeforeFirst, "ab)cd)", ")", "cd)"},
        {"before last", StringExtension::RemoveEverythingBeforeLast, "ab)cd)", ")", ""},
        // An occurrence at position 0 counts as none.
        {"after first at 0", StringExtension::RemoveEverythingAfterFirst, "(a)b", "(", "(a)b"},
        {"after last at 0", StringExtension::RemoveEverythingAfterLast, "HashOfContents: x", "HashOfContents",
         "HashOfContents: x"},
        {"before first at 0", StringExtension::RemoveEverythingBeforeFirst, "(a)b", "(", "(a)b"},
        {"before last at 0", StringExtension::RemoveEverythingBeforeLast, "(a)b", "(", "(a)b"},
        // Absent: unchanged.
        {"after first absent", StringExtension::RemoveEverythingAfterFirst, "abc", ")", "abc"},
        {"before last absent", StringExtension::RemoveEverythingBeforeLast, "abc", ")", "abc"},
        // Multi-character search text: the whole occurrence is kept or removed.
        {"after last, long input", StringExtension::RemoveEverythingAfterLast, "{\"Key\": 1, \"Key\": \"x\"}", "Key",
         "{\"Key\": 1, \"Key"},
        {"before first, long input", StringExtension::RemoveEverythingBeforeFirst, "at A.B() in C()", "() ", "in C()"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cut(c.str, c.input), c.expected) << c.name;
}

TEST(StringExtensionTest, WhiteSpaceRunsAreRemovedOrCollapsed)
{
    // A run of mixed white space becomes one plain space, so "\r\n\n " turns into " ". Runs at the
    // ends are collapsed as well, not trimmed. Some literals are split in two because a hex escape
    // takes in all the hex digits that follow, and would swallow the next letter b or c.
    const struct {
        std::string str;
        const char* removed;
        const char* collapsed;
    } cases[] = {
        {" My  Game\t2 ", "MyGame2", " My Game 2 "},
        {"a\r\n\n b", "ab", "a b"},
        {"", "", ""},
        {"none", "none", "none"},
        // Unicode spaces count too: no-break space, em space, ideographic space.
        {"a\xC2\xA0" "b\xE2\x80\x83\xE3\x80\x80" "c", "abc", "a b c"},
        // Other characters, including damaged bytes, pass through.
        {"\xC3\xBC \xFF", "\xC3\xBC\xFF", "\xC3\xBC \xFF"},
    };
    for (const auto& c : cases) {
        // Both helpers get the same input, so each row also shows where they differ.
        EXPECT_EQ(StringExtension::RemoveWhiteSpaces(c.str), c.removed) << c.str;
        EXPECT_EQ(StringExtension::ConvertMultipleSpacesToSingleSpace(c.str), c.collapsed) << c.str;
    }
}

TEST(StringExtensionTest, TruncateAfterIndexKeepsIndexPlusOneUnits)
{
    // The index counts UTF-16 units, not bytes, and the unit at the index is kept. In "a", emoji,
    // "b" the emoji takes units 1 and 2: index 2 keeps it whole, while index 1 would split it, so
    // the result stops at "a". A negative index gives an empty string, and one past the end leaves
    // the text unchanged.
    const struct {
        std::string str;
        int index;
        std::string expected;
    } cases[] = {
        {"abcdef", 2, "abc"},
        {"abcdef", 4, "abcde"},
        {"abcdef", 5, "abcdef"},
        {"abcdef", 50, "abcdef"},
        {"abcdef", -1, ""},
        {"", 0, ""},
        // Two-byte characters are one unit each.
        {"\xC3\xBC\xC3\xB6\xC3\xA4", 1, "\xC3\xBC\xC3\xB6"},
        // A character outside the basic plane is two units and is never cut in half.
        {"a\xF0\x9F\x98\x80" "b", 1, "a"},
        {"a\xF0\x9F\x98\x80" "b", 2, "a\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExtension::TruncateAfterIndex(c.str, c.index), c.expected) << c.str << " " << c.index;
}

TEST(StringExtensionTest, ReverseKeepsCharactersWhole)
{
    EXPECT_EQ(StringExtension::Reverse("abc"), "cba");
    EXPECT_EQ(StringExtension::Reverse(""), "");
    // Reversing byte by byte would put continuation bytes before their lead byte. The order of the
    // characters changes, but the bytes inside each stay as they were.
    EXPECT_EQ(StringExtension::Reverse("a\xC3\xBC\xF0\x9F\x98\x80z"), "z\xF0\x9F\x98\x80\xC3\xBC" "a");
}

TEST(StringExtensionTest, IsNullOrEmpty)
{
    // The cast gives the null pointer the type of a C string, so the call tests that form of the
    // argument.
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::string()));
    // A space counts as content; the check doesn't look for blank text.
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" "));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(std::string("x")));
}

}  // namespace
