/*
 * White space removal, truncation and reversal walk the text one character at a time through
 * characterAt, which gives both the byte count to step over and the code point to judge. The cuts
 * instead search bytes directly and share found to decide whether a hit counts. Results are new
 * strings, except for UpToLast, whose view points into the caller's text.
 */
#include "game/util/StringExtension.h"

#include <cstdint>

namespace {

// One character of UTF-8 text: its bytes and its code point. A byte that does not start a valid
// sequence is a character of its own, so damaged text passes through unchanged.
struct Character {
    size_t size;
    char32_t codePoint;
};

// Needs i < s.size(). The lead byte tells the length and gives the top bits, and each following
// byte adds six more: E2 82 AC gives 2, then 0x82, then 0x20AC. The size is at least 1, so loops
// that step by it always end.
Character characterAt(std::string_view s, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i);
    size_t size = 0;
    char32_t cp = 0;
    if (lead < 0x80)
        return {1, lead};
    if ((lead & 0xE0) == 0xC0) {
        size = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        cp = lead & 0x07;
    } else {
        // U+FFFD is neither white space nor above 0xFFFF, so a damaged byte is kept and counts as
        // one unit.
        return {1, 0xFFFD};
    }
    if (i + size > s.size())
        return {1, 0xFFFD};
    for (size_t k = 1; k < size; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {1, 0xFFFD};
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    return {size, cp};
}

bool isWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string replaceWhiteSpaceRuns(std::string_view str, std::string_view replacement)
{
    std::string out;
    out.reserve(str.size());
    bool inRun = false;
    for (size_t i = 0; i < str.size();) {
        const Character c = characterAt(str, i);
        if (isWhiteSpace(c.codePoint)) {
            // Only the first character of a run writes the replacement. Runs at either end are
            // treated alike, so with " " the text keeps one leading or trailing space.
            if (!inRun)
                out += replacement;
            inRun = true;
        } else {
            // The original bytes are copied, not the code point encoded again, which keeps damaged
            // bytes as they were.
            out.append(str, i, c.size);
            inRun = false;
        }
        i += c.size;
    }
    return out;
}

// An occurrence at 0 counts as none, the same as no occurrence.
bool found(size_t position)
{
    return position != std::string_view::npos && position != 0;
}

}  // namespace

std::string StringExtension::RemoveWhiteSpaces(std::string_view str)
{
    return replaceWhiteSpaceRuns(str, "");
}

std::string StringExtension::ConvertMultipleSpacesToSingleSpace(std::string_view str)
{
    return replaceWhiteSpaceRuns(str, " ");
}

std::string StringExtension::RemoveEverythingAfterFirst(std::string_view str, std::string_view input)
{
    const size_t i = str.find(input);
    return std::string(found(i) ? str.substr(0, i + input.size()) : str);
}

std::string StringExtension::RemoveEverythingBeforeFirst(std::string_view str, std::string_view input)
{
    const size_t i = str.find(input);
    return std::string(found(i) ? str.substr(i + input.size()) : str);
}

std::string StringExtension::RemoveEverythingAfterLast(std::string_view str, std::string_view input)
{
    return std::string(UpToLast(str, input));
}

// The view is valid only as long as the characters behind str. "a/b/c" cut at "/" gives "a/b/".
std::string_view StringExtension::UpToLast(std::string_view str, std::string_view input)
{
    const size_t i = str.rfind(input);
    return found(i) ? str.substr(0, i + input.size()) : str;
}

std::string StringExtension::RemoveEverythingBeforeLast(std::string_view str, std::string_view input)
{
    const size_t i = str.rfind(input);
    return std::string(found(i) ? str.substr(i + input.size()) : str);
}

std::string StringExtension::TruncateAfterIndex(std::string_view str, int index)
{
    // Widened before adding 1, so the largest int does not overflow. A negative index keeps
    // nothing of a non-empty text.
    const long long keepUnits = static_cast<long long>(index) + 1;
    long long units = 0;
    size_t end = 0;
    size_t i = 0;
    while (i < str.size()) {
        const Character c = characterAt(str, i);
        // Code points above 0xFFFF take a surrogate pair in UTF-16. With index 1, an "a" followed
        // by an emoji reaches 3 units against 2 allowed, so end stays after the "a" and the emoji
        // is dropped whole.
        units += c.codePoint > 0xFFFF ? 2 : 1;
        i += c.size;
        if (units <= keepUnits)
            end = i;
    }
    return units > keepUnits ? std::string(str.substr(0, end)) : std::string(str);
}

std::string StringExtension::Reverse(std::string_view str)
{
    std::string out(str.size(), '\0');
    size_t write = str.size();
    for (size_t i = 0; i < str.size();) {
        const Character c = characterAt(str, i);
        // Filled from the back: each character's bytes keep their own order, since reversing
        // single bytes would break multi-byte sequences. The sizes add up to str.size(), so write
        // ends at 0.
        write -= c.size;
        out.replace(write, c.size, str.substr(i, c.size));
        i += c.size;
    }
    return out;
}
