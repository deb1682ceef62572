#pragma once

#include <optional>
#include <string>
#include <string_view>

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) over raw bytes.
class Base64 {
public:
    static std::string encode(std::string_view bytes);
    // nullopt for text that is not Base64 (a stray character, a wrong length, bad padding).
    static std::optional<std::string> decode(std::string_view text);
};
