#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends JSON values to a text exactly as nlohmann::json's dump writes them (no ASCII escaping,
// bad UTF-8 replaced by U+FFFD), without building a document first, so a caller that reuses its
// buffer writes without heap allocation once the buffer has grown.
class JsonText {
public:
    // The text in quotes: '"', '\' and control characters escaped, each invalid UTF-8 sequence
    // replaced by one U+FFFD.
    static void AppendString(std::string& out, std::string_view text);
    static void AppendNumber(std::string& out, std::int64_t value);
    // Shortest text that reads back as the same double ("0.75", "1.0", "1e+16"); "null" for NaN and
    // the infinities, which JSON cannot hold.
    static void AppendNumber(std::string& out, double value);
    static void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }
};
