/*
 * Checks that JsonText appends strings and numbers in exactly the form nlohmann::json writes them.
 * Small helpers produce both texts, and the tests compare them on chosen cases and then on large
 * random sets. The generators have fixed seeds, so a failing run can be repeated.
 */
#include "game/util/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// What the library's document writer makes of a value, the text JsonText must reproduce.
std::string libraryText(const Json& value)
{
    // An indent of -1 gives compact output, and false leaves non-ASCII characters unescaped. The
    // replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string stringText(const std::string& s)
{
    // The text starts non-empty to check that AppendString adds to the string and doesn't replace
    // it. The prefix is 7 characters long, which is what substr removes.
    std::string out = "prefix ";
    JsonText::AppendString(out, s);
    return out.substr(7);
}

std::string numberText(double value)
{
    std::string out;
    JsonText::AppendNumber(out, value);
    return out;
}

// Mostly pieces of UTF-8, valid and broken, so the random texts hit every path of the decoder.
std::string randomBytes(std::mt19937& random)
{
    // The pieces include whole characters of one to four bytes, sequences cut short, lone
    // continuation bytes, overlong forms, a surrogate, a value past U+10FFFF and bytes that never
    // occur in UTF-8. Neighbouring pieces can also join, as when \xC3 is followed by \x80.
    static const std::string pieces[] = {"a", "\"", "\\", "\n", "\x01", "\x1F", "\x7F", "\xC3\xA9", "\xE2\x82\xAC",
                                         "\xF0\x9F\x98\x80", "\xC3", "\xE2\x82", "\xF0\x9F", "\x80", "\xBF", "\xC0\x80",
                                         "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5", "\xFF", "\xE0\x9F\x80", "\xF0\x8F"};
    std::string s;
    const int length = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < length; ++i) {
        // About one step in four adds an arbitrary byte, which is also how a NUL gets into the
        // text.
        if (random() % 4 == 0)
            s += static_cast<char>(random() & 0xFF);
        else
            s += pieces[random() % std::size(pieces)];
    }
    return s;
}

TEST(JsonTextTest, StringsAreEscapedAndRepairedAsTheLibraryWritesThem)
{
    // Inputs are std::string with an explicit length where needed, since a plain literal would end
    // at the NUL. In E2 28 A1, 28 can't continue the sequence, so E2 becomes one mark, 28 is read
    // again as "(", and the stray A1 becomes a second mark. E2 82 at the end is a valid beginning
    // and gives one mark for both bytes.
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"plain", "abc", "\"abc\""},
        {"empty", "", "\"\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"short escapes", "\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {"other control characters in lower-case hex", std::string("\x00\x1F", 2), "\"\\u0000\\u001f\""},
        {"DEL and non-ASCII stay as they are", "\x7F\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\x7F\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
        {"a stray continuation byte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
        {"an overlong form, one mark per byte", "\xC0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"a broken sequence: the breaking byte is read again", "\xE2\x28\xA1", "\"\xEF\xBF\xBD(\xEF\xBF\xBD\""},
        {"a surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"cut off at the end", "ok\xE2\x82", "\"ok\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stringText(c.text), c.expected) << c.name;
        // The literal fixes the expected text, and this second comparison shows that the library
        // agrees with it.
        EXPECT_EQ(stringText(c.text), libraryText(c.text)) << c.name;
    }
}

TEST(JsonTextTest, RandomBytesGiveTheLibrarysText)
{
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::string s = randomBytes(random);
        // The assertion stops at the first mismatch, and PrintToString makes unprintable bytes
        // readable in the message.
        ASSERT_EQ(stringText(s), libraryText(s)) << testing::PrintToString(s);
    }
}

TEST(JsonTextTest, NumbersGiveTheLibrarysText)
{
    // The values cover negative zero, both sides of the change to exponent notation, the limits of
    // double, and 0.3f widened to double, which needs its full digits.
    const double doubles[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.75, 1.0 / 3.0, 1e15, 1e16, 123456789012345678.0, 1e-4,
                              1e-5, 0.30000001192092896, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::lowest()};
    for (double d : doubles)
        EXPECT_EQ(numberText(d), libraryText(d)) << d;
    EXPECT_EQ(numberText(1.0), "1.0");
    EXPECT_EQ(numberText(1e16), "1e+16");
    // JSON has no NaN or infinity; the library writes null.
    for (double d : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(numberText(d), "null");

    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        // Reinterpreting 64 random bits reaches subnormals, huge exponents and NaN, which a
        // uniform range would hardly ever produce. The texts are compared, not the numbers, so NaN
        // matches as "null" on both sides.
        const double d = std::bit_cast<double>(random());
        ASSERT_EQ(numberText(d), libraryText(d)) << d;
        const auto n = static_cast<std::int64_t>(random());
        std::string out;
        JsonText::AppendNumber(out, n);
        ASSERT_EQ(out, libraryText(n));
    }
    // The minimum has no positive counterpart in 64 bits, so writing it by plain negation would
    // overflow.
    for (std::int64_t n : {std::numeric_limits<std::int64_t>::min(), std::int64_t{0}, std::numeric_limits<std::int64_t>::max()}) {
        std::string out;
        JsonText::AppendNumber(out, n);
        EXPECT_EQ(out, libraryText(n));
    }
}

}  // namespace
