#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/state/SaveGameData.h"

#include <string>

// Owns the one SaveGameData record of the process and its file, GameData.dat in the persistent
// data folder. The file carries a digest of its own text; a file whose digest does not match was
// edited by hand, and then the record is used but never saved again (Hacked).
// Created before every other component of the game scene, and kept across scene loads.
class SaveGameController : public Component, public Singleton<SaveGameController> {
public:
    static constexpr const char* FileName = "GameData.dat";

    void onCreate() override;
    void onDestroy() override;

    // The current record, shared and mutable: change fields in place, then call SaveGame().
    // Do not keep a reference across LoadGame or EraseGame; both replace the record.
    ::SaveGameData& SaveGameData() { return _saveGameData; }
    const ::SaveGameData& SaveGameData() const { return _saveGameData; }
    bool Hacked() const { return _hacked; }

    // Writes the record with a fresh digest, replacing the file atomically; nothing while Hacked.
    void SaveGame();
    // Reads the file into a new record and checks its digest and version; any failure erases.
    void LoadGame();
    // A new default record, saved and loaded back.
    void EraseGame();

private:
    // False only when a write was tried and failed; a refused save (Hacked) is no failure.
    bool saveRecord();
    bool readRecord(const std::string& path);
    void loadFailed();
    // The file's path, made again only when the persistent data folder changes.
    const std::string& savePath();

    bool _hacked = false;
    ::SaveGameData _saveGameData;
    bool _erasing = false;
    bool _writeFailureReported = false;
    // Reused at every save (one per coin collected), so a warm save does not allocate.
    std::string _savePathFolder;
    std::string _savePath;
    std::string _saveText;
};
