#include "engine/host/HostOptions.h"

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
