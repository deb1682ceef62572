/*
 * Holds the size-limited and depth-limited JSON parser to the behaviour of nlohmann::json, whose
 * own parse serves as the reference for good input. Refused input must give no value and a short
 * message, which the tests compare word for word. Two limits apply: the byte count that the caller
 * passes, and 64 levels of nesting, in which arrays and objects count alike.
 */
#include "engine/files/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = nlohmann::ordered_json;

// Depth 3 gives "[[[]]]": the innermost array is empty and counts as a level of its own.
std::string nestedArrays(size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonReaderTest, ReadsWhatTheLibraryReadsAndKeepsTheMemberOrder)
{
    const char* const texts[] = {
        "{}",
        "[]",
        "null",
        "\"text with \\u00fc and \\n\"",
        "-0.5e-3",
        "18446744073709551615",
        "-9223372036854775808",
        R"({"z": 1, "a": [true, false, null, {"k": "v"}], "m": {"n": [1.5, -2, 3]}})",
        R"({"twice": 1, "other": 2, "twice": 3})",
        " \n\t[1, 2]\r\n ",
    };
    for (const char* text : texts) {
        std::string error;
        const std::optional<Json> read = JsonReader::parse(text, 1024, error);
        ASSERT_TRUE(read) << text << ": " << error;
        EXPECT_EQ(*read, Json::parse(text)) << text;
        // The dumped texts are compared as well, so the members must stand in the same order and
        // the numbers must print alike.
        EXPECT_EQ(read->dump(), Json::parse(text).dump()) << text;
    }
    std::string error;
    EXPECT_EQ(JsonReader::parse<nlohmann::json>(R"({"b": [1], "a": 2})", 64, error), nlohmann::json::parse(R"({"b": [1], "a": 2})"));
}

TEST(JsonReaderTest, RefusesWhatIsTooDeepTooLongOrNoJsonInAFewWords)
{
    // Byte positions count from 1, and input that stops too early is reported one past its end:
    // the cut text has 11 bytes and its error names byte 12.
    const struct {
        const char* name;
        std::string text;
        size_t maxBytes;
        std::string error;
    } cases[] = {
        {"nesting one past the limit", nestedArrays(65), 1 << 20, "nested deeper than 64 levels"},
        {"an object inside 64 arrays", std::string(64, '[') + "{}" + std::string(64, ']'), 1 << 20, "nested deeper than 64 levels"},
        {"a million levels", nestedArrays(1'000'000), 4 << 20, "nested deeper than 64 levels"},
        {"a million unclosed levels", std::string(1'000'000, '['), 4 << 20, "nested deeper than 64 levels"},
        {"one byte over the limit", "[1, 2, 3]", 8, "larger than 8 bytes"},
        {"empty", "", 100, "not JSON: syntax error at byte 1"},
        {"cut short", R"({"a": [1, 2)", 100, "not JSON: syntax error at byte 12"},
        {"trailing text", "{} x", 100, "not JSON: syntax error at byte 4"},
        {"a bare word", "yes", 100, "not JSON: syntax error at byte 1"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonReader::parse(c.text, c.maxBytes, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(JsonReaderTest, NestingUpToTheLimitIsRead)
{
    std::string error;
    const std::optional<Json> read = JsonReader::parse(nestedArrays(64), 1024, error);
    ASSERT_TRUE(read) << error;
    const Json* level = &*read;
    // The outermost array is level 1; the walk stops at the empty 64th.
    int depth = 1;
    while (!level->empty()) {
        level = &level->front();
        ++depth;
    }
    EXPECT_EQ(depth, 64);
}

}  // namespace
