#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reads JSON that comes from outside the program: files in the data folder, files given on the
// command line, answers from servers. A text longer than the caller's limit is refused before it
// is parsed, and so is nesting deeper than MaxDepth, so no input can exhaust the stack or the
// memory; the document is built without recursion. Nothing throws: a refusal says in `error`
// what was wrong, in a few words ("not JSON: syntax error at byte 12").
class JsonReader {
public:
    // Far above any document the game reads or is sent (its records nest three levels at most).
    static constexpr int MaxDepth = 64;

    template <class Json = nlohmann::ordered_json>
    static std::optional<Json> parse(std::string_view text, size_t maxBytes, std::string& error);
};

extern template std::optional<nlohmann::json> JsonReader::parse<nlohmann::json>(std::string_view, size_t, std::string&);
extern template std::optional<nlohmann::ordered_json> JsonReader::parse<nlohmann::ordered_json>(std::string_view, size_t,
                                                                                                std::string&);
