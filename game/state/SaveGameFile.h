#pragma once

#include "game/state/SaveGameData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of GameData.dat: the record as pretty-printed JSON whose last member, HashOfContents,
// is the digest of the text before it. No file access here; SaveGameController reads and writes.
class SaveGameFile {
public:
    static constexpr std::string_view DigestKey = "HashOfContents";

    struct Contents {
        SaveGameData record;
        bool digestMatches = false;
        // One line per field that was outside its domain and was brought into it.
        std::vector<std::string> mended;
    };

    // SHA-256 over the text up to and including the last "HashOfContents" (the whole text when
    // there is none or it starts the text), as 64 lower-case hexadecimal digits.
    static std::string Digest(std::string_view text);
    // Stamps the record's HashOfContents with the digest of its text and gives the text to write.
    static std::string Write(SaveGameData& record);
    // The same into a caller's buffer; once the buffer and the record's strings have grown to
    // their size, a save allocates nothing.
    static void Write(SaveGameData& record, std::string& text);
    // The record of a file text, and whether its stored digest matches the text (exact text
    // comparison); nullopt when the text does not yield a record. A leading byte-order mark is
    // not part of the text. The fields are held to their domains (SaveGameData::ClampToDomains).
    static std::optional<Contents> Read(std::string_view text);
};
