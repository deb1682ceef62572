#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// SHA-256 over raw bytes (a std::string holds the UTF-8 text as it is).
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    static Digest digest(std::string_view bytes);
    // The 32 bytes as 64 lower-case hexadecimal digits, two per byte, in order.
    static std::string hexDigest(std::string_view bytes);
};
