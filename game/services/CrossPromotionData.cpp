/*
 * FromJson parses the text, then walks the list and lets gameOf judge each entry, which reads its
 * two links through address. Failures differ in reach: unusable text gives no answer at all, a
 * missing list gives an empty answer, a bad id drops one game, and a bad link is merely blanked.
 */
#include "game/services/CrossPromotionData.h"

#include "engine/files/JsonReader.h"
#include "engine/net/HttpRequest.h"

#include <limits>
#include <string>

namespace {

using Json = nlohmann::json;

std::string address(const Json& game, const char* member)
{
    const auto it = game.find(member);
    if (it == game.end() || !it->is_string())
        return {};
    const std::string& text = it->get_ref<const std::string&>();
    return text.size() <= CrossPromotionData::MaxURLLength ? text : std::string();
}

std::optional<CrossPromotionGameData> gameOf(const Json& entry)
{
    if (!entry.is_object())
        return std::nullopt;
    const auto pid = entry.find("Pid");
    if (pid == entry.end() || !pid->is_number_integer())
        return std::nullopt;
    // Taken as 64 bits so that the range test sees the number before it is narrowed: 2147483648 is
    // refused here instead of becoming a negative id.
    const auto value = pid->get<std::int64_t>();
    if (value < 1 || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return CrossPromotionGameData{static_cast<std::int32_t>(value), address(entry, "ImageURL"),
                                  address(entry, "RedirectURL")};
}

}  // namespace

std::optional<CrossPromotionData> CrossPromotionData::FromJson(std::string_view text)
{
    std::string error;
    const std::optional<Json> answer = JsonReader::parse<Json>(text, HttpRequest::TextBodyLimit, error);
    if (!answer || !answer->is_object())
        return std::nullopt;
    CrossPromotionData data;
    const auto list = answer->find("CrossPromotionGameDataList");
    if (list == answer->end() || !list->is_array())
        return data;
    for (const Json& entry : *list) {
        // The limit counts accepted games, so skipped entries use up none of the places.
        if (data.CrossPromotionGameDataList.size() == MaxGames)
            break;
        if (std::optional<CrossPromotionGameData> game = gameOf(entry))
            data.CrossPromotionGameDataList.push_back(std::move(*game));
    }
    return data;
}
