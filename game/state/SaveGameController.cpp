#include "game/state/SaveGameController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/files/FileSystem.h"
#include "engine/platform/Application.h"
#include "game/debug/Debug.h"
#include "game/state/SaveGameFile.h"

void SaveGameController::onCreate()
{
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    // A full record is about 3 kB; room to spare so the text never has to grow mid-run.
    _saveText.reserve(8192);
    LoadGame();
    if (Engine* engine = Engine::instance()) {
        engine->state().publish("save", this, [this] { return _saveGameData.ToJson(); });
        engine->state().publish("saveHacked", this, [this] { return nlohmann::ordered_json(_hacked); });
    }
}

void SaveGameController::onDestroy()
{
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

void SaveGameController::SaveGame()
{
    saveRecord();
}

bool SaveGameController::saveRecord()
{
    if (_hacked)
        return true;
    _saveGameData.Version = Application::version();
    SaveGameFile::Write(_saveGameData, _saveText);
    const std::string& path = savePath();
    const bool written = FileSystem::writeAllText(path, _saveText);
    // One line per run of failures, so a folder that cannot be written does not flood the log.
    if (!written && !_writeFailureReported)
        Debug::LogError("SaveGameController - Cannot write " + path + "; the game goes on with the record in memory.");
    _writeFailureReported = !written;
    return written;
}

const std::string& SaveGameController::savePath()
{
    if (_savePath.empty() || _savePathFolder != FileSystem::persistentDataPath()) {
        _savePathFolder = FileSystem::persistentDataPath();
        _savePath = FileSystem::path(FileName);
    }
    return _savePath;
}

void SaveGameController::LoadGame()
{
    const std::string& path = savePath();
    if (!FileSystem::exists(path)) {
        loadFailed();
        return;
    }
    _saveGameData = ::SaveGameData();
    if (!readRecord(path))
        loadFailed();
}

bool SaveGameController::readRecord(const std::string& path)
{
    const std::optional<std::string> file = FileSystem::readAllText(path);
    if (!file)
        return false;
    std::optional<SaveGameFile::Contents> contents = SaveGameFile::Read(*file);
    if (!contents)
        return false;
    _saveGameData = std::move(contents->record);
    if (!contents->digestMatches)
        _hacked = true;
    // Not saved at once: the next save stores it with the new version.
    if (_saveGameData.Version != Application::version())
        _saveGameData.UIRateGameEnabled = true;
    return true;
}

void SaveGameController::loadFailed()
{
    // A file that cannot be read back right after an erase must not start another erase.
    if (_erasing) {
        _saveGameData = ::SaveGameData();
        Debug::LogError("SaveGameController - Cannot read back " + savePath() +
                        "; the game goes on with the default record.");
        return;
    }
    EraseGame();
}

void SaveGameController::EraseGame()
{
    _saveGameData = ::SaveGameData();
    // A failed write was reported already; the default record stays in memory.
    if (!saveRecord())
        return;
    _erasing = true;
    LoadGame();
    _erasing = false;
}
