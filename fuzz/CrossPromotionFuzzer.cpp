// libFuzzer target for the cross-promotion service's answer: any body is read without fault, the
// same way each time, into no more games than the cap, each with a usable id and addresses within
// their limit.
#include "game/services/CrossPromotionData.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::optional<CrossPromotionData> first = CrossPromotionData::FromJson(body);
    const std::optional<CrossPromotionData> again = CrossPromotionData::FromJson(body);
    if (first.has_value() != again.has_value())
        std::abort();
    if (!first)
        return 0;
    const auto& games = first->CrossPromotionGameDataList;
    if (games.size() > CrossPromotionData::MaxGames || games.size() != again->CrossPromotionGameDataList.size())
        std::abort();
    for (const CrossPromotionGameData& game : games)
        if (game.Pid < 1 || game.ImageURL.size() > CrossPromotionData::MaxURLLength ||
            game.RedirectURL.size() > CrossPromotionData::MaxURLLength)
            std::abort();
    return 0;
}
