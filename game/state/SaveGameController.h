#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/files/BackgroundFile.h"
#include "game/state/SaveGameData.h"

#include <cstdint>
#include <string>
#include <string_view>

// Owns the one SaveGameData record of the process and its file, GameData.dat in the persistent
// data folder. The file carries a digest of its own text; a file whose digest does not match was
// edited by hand, and then the record is used but never saved again (Hacked).
// Created before every other component of the game scene, and kept across scene loads.
//
// Saves leave the frame at once: the file is written on the file writer's thread (BackgroundFile),
// normally within a few milliseconds, and a save asked for while one is written joins the next
// write. Reading the file back, an application pause, a scene load and the end of the run wait
// for the writes asked for before them.
class SaveGameController : public Component, public Singleton<SaveGameController> {
public:
    static constexpr const char* FileName = "GameData.dat";
    // Where a file that is not a record is kept before a new record replaces it (the newest only).
    static constexpr const char* DamagedSuffix = ".damaged";

    void onCreate() override;
    void tick() override;
    void onDestroy() override;

    // The current record, shared and mutable: change fields in place, then call SaveGame().
    // Do not keep a reference across LoadGame or EraseGame; both replace the record.
    ::SaveGameData& SaveGameData() { return _saveGameData; }
    const ::SaveGameData& SaveGameData() const { return _saveGameData; }
    bool Hacked() const { return _hacked; }

    // Hands the record with a fresh digest to the writer, which replaces the file atomically;
    // nothing while Hacked, or while the file could not be read in this launch.
    void SaveGame();
    // Reads the file into a new record and checks its digest and version. A missing file or one
    // that is not a record is replaced by a new record (the latter kept beside it first); a file
    // that cannot be read is left alone, and the game plays on a new record in memory.
    void LoadGame();
    // A new default record, saved and loaded back.
    void EraseGame();
    // Waits until the saves asked for are on the disk; false when the last write failed.
    bool FlushSave();

private:
    bool useRecord(std::string_view text);
    void replaceDamagedFile(std::string_view what);
    void keepUnreadableFile(std::string_view what);
    void loadFailed();
    // Says once per run of failed writes that the file cannot be written.
    void reportWrites();
    void reportFailure(const std::string& message);
    // The file's path, made again only when the persistent data folder changes.
    const std::string& savePath();

    bool _hacked = false;
    // The file is there but could not be read: it is left as it is for the rest of the launch.
    bool _fileUnreadable = false;
    ::SaveGameData _saveGameData;
    bool _erasing = false;
    bool _writeFailureReported = false;
    std::uint64_t _writesSeen = 0;
    // Reused at every save (one per coin collected), so a warm save does not allocate.
    std::string _savePathFolder;
    std::string _saveText;
    BackgroundFile _saveFile;
};
