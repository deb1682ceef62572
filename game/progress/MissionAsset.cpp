#include "game/progress/MissionAsset.h"

#include "game/state/CatalogueEntry.h"
#include "game/state/CatalogueLoader.h"
#include "game/state/SaveGameData.h"

namespace {

constexpr const char* MissionPrefix = "Mission";

std::optional<MissionData::MissionRewardType> rewardType(std::string_view name)
{
    if (name == "Coin")
        return MissionData::MissionRewardType::Coin;
    if (name == "Custom")
        return MissionData::MissionRewardType::Custom;
    return std::nullopt;
}

// {"Content": "...", "MaxCounter": n, "RewardType": "Coin" or "Custom", "RewardAmount": coins}, all
// required. A target of at least 1 and no more than a saved counter can hold, so that every mission
// offered can be completed.
std::optional<MissionData> readMission(const CatalogueLoader::Json& value, std::string& problem)
{
    CatalogueEntry entry(value);
    MissionData mission;
    std::string reward;
    entry.text("Content", mission.Content);
    entry.whole("MaxCounter", mission.MaxCounter, 1, SaveGameData::MaxCount);
    entry.text("RewardType", reward);
    entry.whole("RewardAmount", mission.RewardAmount, 0, SaveGameData::MaxCount);
    if (mission.Content.empty())
        entry.fail("has no Content");
    else if (const std::optional<MissionData::MissionRewardType> type = rewardType(reward))
        mission.RewardType = *type;
    else
        entry.fail("has a RewardType that is neither Coin nor Custom");
    if (!entry.accepted(problem))
        return std::nullopt;
    return mission;
}

}  // namespace

std::string MissionAsset::missionName(MissionType missionType)
{
    return CatalogueLoader::numberedName(MissionPrefix, MissionController::IndexOf(missionType));
}

std::optional<MissionAsset::MissionType> MissionAsset::missionType(std::string_view name)
{
    const std::optional<int> index = CatalogueLoader::numberedIndex(name, MissionPrefix, MissionController::MissionCount);
    return index ? std::optional<MissionType>(MissionController::TypeOf(*index)) : std::nullopt;
}

MissionAsset& MissionAsset::shared()
{
    static MissionAsset asset = read(CatalogueLoader::pathOf(FileName));
    return asset;
}

MissionAsset MissionAsset::read(const std::string& path)
{
    MissionAsset asset;
    CatalogueLoader catalogue("Mission catalogue", path);
    if (!catalogue.open({DictionaryName}))
        return asset;
    asset.MissionDictionary = catalogue.read<MissionType, MissionData>(DictionaryName, missionType, readMission);
    // Missions are worked through in order: none after a gap can ever become current.
    int offered = 0;
    while (offered < MissionController::MissionCount && asset.Find(MissionController::TypeOf(offered)))
        ++offered;
    if (offered < asset.Count()) {
        // A gap left out for a fault already has its line: this one is about the missions after it.
        const std::string gap = missionName(MissionController::TypeOf(offered));
        const std::string shown = CatalogueLoader::quoted(gap);
        catalogue.report(catalogue.leftOut(gap) ? "missions after " + shown + " are not offered, as it is left out."
                                                : "missions from " + shown + " on are not offered, as it is missing.");
        asset.MissionDictionary.erase(asset.MissionDictionary.lower_bound(MissionController::TypeOf(offered)),
                                      asset.MissionDictionary.end());
    }
    return asset;
}

MissionData* MissionAsset::Find(MissionType missionType)
{
    const auto found = MissionDictionary.find(missionType);
    return found == MissionDictionary.end() ? nullptr : &found->second;
}

const MissionData* MissionAsset::Find(MissionType missionType) const
{
    const auto found = MissionDictionary.find(missionType);
    return found == MissionDictionary.end() ? nullptr : &found->second;
}
