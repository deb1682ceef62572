#pragma once

#include <string>
#include <string_view>

// Small text operations on UTF-8 text. Positions and lengths count UTF-16 units, as the game's
// texts were measured on the phones; a character is never split in two.
class StringExtension {
public:
    // Every run of white space (ASCII and Unicode spaces, tabs, line breaks) removed.
    static std::string RemoveWhiteSpaces(std::string_view str);
    // Every run of white space replaced by a single " ".
    static std::string ConvertMultipleSpacesToSingleSpace(std::string_view str);

    // The cuts below treat an occurrence at position 0 as no occurrence: str comes back unchanged.
    // Up to and including the first occurrence of input.
    static std::string RemoveEverythingAfterFirst(std::string_view str, std::string_view input);
    // The part after the first occurrence of input.
    static std::string RemoveEverythingBeforeFirst(std::string_view str, std::string_view input);
    // Up to and including the last occurrence of input.
    static std::string RemoveEverythingAfterLast(std::string_view str, std::string_view input);
    // The same cut as a view into str, for callers that must not allocate.
    static std::string_view UpToLast(std::string_view str, std::string_view input);
    // The part after the last occurrence of input.
    static std::string RemoveEverythingBeforeLast(std::string_view str, std::string_view input);

    // The first index + 1 units when the text is longer than that, else the text unchanged.
    static std::string TruncateAfterIndex(std::string_view str, int index);
    // The characters in reverse order.
    static std::string Reverse(std::string_view str);
    static bool IsNullOrEmpty(const char* str) { return str == nullptr || *str == '\0'; }
    static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }
};
