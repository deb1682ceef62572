#include "game/util/JsonText.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is not one. A
// sequence that breaks off reports where it broke in `valid`: the bytes before that position
// are dropped with it, and the byte there is read afresh.
size_t sequenceLength(std::string_view s, size_t i, size_t& valid)
{
    const auto byte = [&](size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i);
    size_t length = 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        valid = 1;
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if (i + k >= s.size() || byte(i + k) < low || byte(i + k) > high) {
            valid = k;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

void appendEscaped(std::string& out, char c)
{
    static constexpr char Digits[] = "0123456789abcdef";
    switch (c) {
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    default: break;
    }
    const auto code = static_cast<std::uint8_t>(c);
    if (code > 0x1F) {
        out += c;
        return;
    }
    const char escape[] = {'\\', 'u', '0', '0', Digits[code >> 4], Digits[code & 0x0F]};
    out.append(escape, sizeof escape);
}

}  // namespace

void JsonText::AppendString(std::string& out, std::string_view text)
{
    out += '"';
    for (size_t i = 0; i < text.size();) {
        if (static_cast<std::uint8_t>(text[i]) < 0x80) {
            appendEscaped(out, text[i]);
            ++i;
            continue;
        }
        size_t valid = 0;
        const size_t length = sequenceLength(text, i, valid);
        if (length > 0) {
            out.append(text, i, length);
            i += length;
        } else {
            out += Replacement;
            i += valid;
        }
    }
    out += '"';
}

void JsonText::AppendNumber(std::string& out, std::int64_t value)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<size_t>(end - digits));
}

void JsonText::AppendNumber(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The library's own formatter, so the text matches files written through its documents.
    char digits[64];
    const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<size_t>(end - digits));
}
