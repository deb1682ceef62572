/*
 * Parses the text of two switches into structs, answering malformed text with nullopt. Both
 * parsers split at the first colon, so a path may hold further colons.
 */
#include "engine/host/HostOptions.h"

#include <algorithm>
#include <charconv>

std::optional<HostOptions::Screenshot> HostOptions::parseScreenshot(std::string_view text)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size())
        return std::nullopt;
    int frame = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + colon, frame);
    if (ec != std::errc() || end != text.data() + colon || frame < 1)
        return std::nullopt;
    return Screenshot{frame, std::string(text.substr(colon + 1))};
}

std::optional<HostOptions::Trace> HostOptions::parseTrace(std::string_view text)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size())
        return std::nullopt;
    Trace trace;
    trace.path = std::string(text.substr(colon + 1));
    const std::string_view keys = text.substr(0, colon);
    // The bound is inclusive so that an empty key at the end is seen and refused: "a," comes round
    // with start 2, the size, while "a,b" leaves with start 4 after two keys.
    for (size_t start = 0; start <= keys.size();) {
        const size_t comma = std::min(keys.find(',', start), keys.size());
        if (comma == start)
            return std::nullopt;
        trace.keys.emplace_back(keys.substr(start, comma - start));
        start = comma + 1;
    }
    return trace;
}
