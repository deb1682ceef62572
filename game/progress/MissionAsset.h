#pragma once

#include "game/progress/MissionController.h"
#include "game/progress/MissionData.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The mission catalogue (catalogues/missions.json): per offered mission its description, target
// and reward. The entries are the live objects whose counters the mission controller keeps equal to
// the saved ones. The missions run from Mission1 without a gap: an entry that cannot be read is left
// out with a log line, and the missions from the first one missing on are not offered.
class MissionAsset {
public:
    using MissionType = MissionController::MissionType;
    static constexpr const char* FileName = "missions.json";
    static constexpr const char* DictionaryName = "MissionDictionary";

    static std::string missionName(MissionType missionType);
    static std::optional<MissionType> missionType(std::string_view name);

    // The game's catalogue, read on first use and kept for the whole process.
    static MissionAsset& shared();
    // Reads a catalogue file; whatever cannot be read is left out, each with one log line.
    static MissionAsset read(const std::string& path);

    // The entry of a mission, or null when the catalogue does not offer it.
    MissionData* Find(MissionType missionType);
    const MissionData* Find(MissionType missionType) const;
    // The number of missions offered.
    int Count() const { return static_cast<int>(MissionDictionary.size()); }

    std::map<MissionType, MissionData> MissionDictionary;
};
