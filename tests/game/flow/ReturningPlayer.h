#pragma once

#include "engine/platform/Application.h"
#include "game/state/SaveGameData.h"
#include "game/state/SaveGameFile.h"

#include <filesystem>
#include <fstream>
#include <string>

// The data folder of a returning player: a new record but for the age gate, answered "18 or
// older", so the game opens on the main menu rather than on the age form of a first launch, and
// the tutorial, switched off, so a run starts at once.
inline SaveGameData answeredRecord()
{
    SaveGameData record;
    record.Version = Application::version();
    record.AgeRangeType = 3;  // EighteenAndOlder
    record.TutorialEnabled = false;
    return record;
}

// The record as the game's save file in the folder, which is made when missing.
inline void writeSaveRecord(const std::string& folder, SaveGameData record)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/GameData.dat") << SaveGameFile::Write(record);
}
