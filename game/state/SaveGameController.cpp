#include "game/state/SaveGameController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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
    // Saves cut short by a crash or a kill leave their temporary files behind.
    FileSystem::removeTemporaryFiles(savePath());
    LoadGame();
    if (Engine* engine = Engine::instance()) {
        engine->state().publish("save", this, [this] { return _saveGameData.ToJson(); });
        engine->state().publish("saveHacked", this, [this] { return nlohmann::ordered_json(_hacked); });
    }
}

void SaveGameController::tick()
{
    reportWrites();
}

void SaveGameController::onDestroy()
{
    FlushSave();
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

void SaveGameController::SaveGame()
{
    if (_hacked || _fileUnreadable)
        return;
    _saveGameData.Version = Application::version();
    SaveGameFile::Write(_saveGameData, _saveText);
    savePath();
    _saveFile.write(_saveText);
}

bool SaveGameController::FlushSave()
{
    const bool written = _saveFile.flush();
    reportWrites();
    return written;
}

void SaveGameController::reportWrites()
{
    const std::uint64_t finished = _saveFile.finishedWrites();
    if (finished == _writesSeen)
        return;
    _writesSeen = finished;
    const bool failed = _saveFile.lastWriteFailed();
    if (failed && !_writeFailureReported)
        reportFailure("SaveGameController - Cannot write " + _saveFile.path() +
                      "; the game goes on with the record in memory.");
    _writeFailureReported = failed;
}

void SaveGameController::reportFailure(const std::string& message)
{
    // Debug.dat may be just as unwritable, so the console hears it too.
    Debug::LogError(message);
    ::Log::error(message);
}

const std::string& SaveGameController::savePath()
{
    if (_saveFile.path().empty() || _savePathFolder != FileSystem::persistentDataPath()) {
        _savePathFolder = FileSystem::persistentDataPath();
        _saveFile.setPath(FileSystem::path(FileName));
    }
    return _saveFile.path();
}

void SaveGameController::LoadGame()
{
    const std::string& path = savePath();
    // A save still on its way lands before the file is read back.
    FlushSave();
    _saveGameData = ::SaveGameData();
    FileSystem::ReadResult file = FileSystem::read(path, SaveGameData::MaxFileBytes);
    switch (file.status) {
    case FileSystem::ReadStatus::Missing:
        loadFailed();
        return;
    case FileSystem::ReadStatus::Unreadable:
        keepUnreadableFile("cannot be read");
        return;
    case FileSystem::ReadStatus::NotARegularFile:
        keepUnreadableFile("is not a regular file");
        return;
    case FileSystem::ReadStatus::TooLarge:
        replaceDamagedFile("is larger than a save record can be");
        return;
    case FileSystem::ReadStatus::Read:
        break;
    }
    if (!useRecord(file.text))
        replaceDamagedFile("is not a save record");
}

bool SaveGameController::useRecord(std::string_view text)
{
    std::optional<SaveGameFile::Contents> contents = SaveGameFile::Read(text);
    if (!contents)
        return false;
    _saveGameData = std::move(contents->record);
    if (!contents->digestMatches)
        _hacked = true;
    // Not saved at once: the next save stores it with the new version.
    if (_saveGameData.Version != Application::version())
        _saveGameData.UIRateGameEnabled = true;
    for (const std::string& line : contents->mended)
        Debug::LogWarning("SaveGameController - Mended the save record: " + line + ".");
    // A record that was fine stays as it is on the disk; a mended one is stored mended.
    if (!contents->mended.empty())
        SaveGame();
    return true;
}

void SaveGameController::replaceDamagedFile(std::string_view what)
{
    if (_erasing) {
        loadFailed();
        return;
    }
    const std::string& path = savePath();
    const std::string copy = path + DamagedSuffix;
    const bool kept = FileSystem::rename(path, copy);
    Debug::LogWarning("SaveGameController - " + path + " " + std::string(what) +
                      (kept ? "; it is kept as " + copy : std::string()) + ", and a new record replaces it.");
    EraseGame();
}

void SaveGameController::keepUnreadableFile(std::string_view what)
{
    if (_erasing) {
        loadFailed();
        return;
    }
    // Perhaps only for now (permissions, a failing disk): writing over it could lose every coin.
    _fileUnreadable = true;
    reportFailure("SaveGameController - " + savePath() + " " + std::string(what) +
                  "; it is left as it is, and the game plays on a new record that is not saved.");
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
    if (_fileUnreadable)
        return;
    SaveGame();
    // A failed write was reported already; the default record stays in memory.
    if (!FlushSave())
        return;
    _erasing = true;
    LoadGame();
    _erasing = false;
}
