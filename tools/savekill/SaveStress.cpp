// A developer tool for the kill test: `save_stress DIR` saves the game's record into DIR without
// pause, one more coin each time, until it is killed, and prints "saving" once its first save is on
// the disk; `save_stress --check DIR` prints the coins of the save file there and fails when the
// file is not a whole record with a matching digest.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/files/FileSystem.h"
#include "game/state/SaveGameController.h"
#include "game/state/SaveGameFile.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

int check(const std::string& folder)
{
    const FileSystem::ReadResult file =
        FileSystem::read(folder + "/" + SaveGameController::FileName, SaveGameData::MaxFileBytes);
    const std::optional<SaveGameFile::Contents> contents =
        file.status == FileSystem::ReadStatus::Read ? SaveGameFile::Read(file.text) : std::nullopt;
    if (!contents || !contents->digestMatches)
        return 1;
    std::printf("%d\n", contents->record.Coin);
    return 0;
}

[[noreturn]] void saveForever(const std::string& folder)
{
    FileSystem::setPersistentDataPath(folder);
    Engine engine;
    SaveGameController& save = engine.scene().createObject("Save").addComponent<SaveGameController>();
    ++save.SaveGameData().Coin;
    save.SaveGame();
    save.FlushSave();
    // The kill test times its kill from here, however slowly the program started.
    std::printf("saving\n");
    std::fflush(stdout);
    for (;;) {
        ++save.SaveGameData().Coin;
        save.SaveGame();
        // About a frame's worth of game between saves, as when coins come one after another.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0)
        return check(argv[2]);
    if (argc == 2)
        saveForever(argv[1]);
    std::fprintf(stderr, "usage: save_stress DIR | save_stress --check DIR\n");
    return 2;
}
