#pragma once

#include "game/services/CrossPromotionGameData.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// The cross-promotion service's answer: {"CrossPromotionGameDataList": [{"Pid": 3001, "ImageURL":
// "https://…", "RedirectURL": "https://…"}, …]}.
//
// The answer comes from the network, so it is read with limits: at most MaxGames games (the rest are
// ignored), addresses up to MaxURLLength characters. A member that is absent or of another type (a "Pid"
// given as text, an address that is no text or is too long) keeps its default; a game without a usable id (a
// whole number from 1 up) cannot be offered and is left out, and so is an entry that is no object. Other
// members are ignored.
struct CrossPromotionData {
    static constexpr std::size_t MaxGames = 100;
    static constexpr std::size_t MaxURLLength = 2048;

    std::vector<CrossPromotionGameData> CrossPromotionGameDataList;

    // nullopt for text that is not a JSON object (or is nested deeper than any answer could be).
    static std::optional<CrossPromotionData> FromJson(std::string_view text);
};
