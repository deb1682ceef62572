// The long-play soak: 200,000 frames (55 minutes of play at 60 Hz) of the real game scene played by
// the autoplay, logic and physics only. Every 10,000 frames a line shows the level, the coins and
// the runs lost so far, so a shaft that stops yielding to the player shows as a level that stays.
// Arguments: the frame count, and the level the saved record starts at (to look at high levels
// without playing up to them first).
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/files/FileSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameController.h"
#include "game/state/SaveGameController.h"
#include "game/state/SaveGameFile.h"
#include "game/world/Autoplay.h"
#include "game/world/WorldController.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
constexpr int DefaultFrames = 200'000;
constexpr int ReportEvery = 10'000;
constexpr float FrameTime = 1.0f / 60.0f;
}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(std::atoi(argv[1]), 1) : DefaultFrames;
    const int startLevel = argc > 2 ? std::max(std::atoi(argv[2]), 1) : 1;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("slamshaft-bench-soak-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    FileSystem::setPersistentDataPath(data.string());
    if (startLevel > 1) {
        SaveGameData record;
        record.Level = startLevel;
        FileSystem::writeAllText(FileSystem::path(SaveGameController::FileName), SaveGameFile::Write(record));
    }

    Engine engine;
    PhysicsWorld physics;
    TweenManager tweens;
    EventSystem events;
    engine.addModule(physics);
    engine.addModule(tweens);
    engine.addModule(events);
    Random::seed(0);
    Autoplay::setEnabled(true);
    Engine::registerScene(GameScene::Name, GameScene::build);
    engine.loadScene(GameScene::Name);

    std::printf("bench_soak: %d frames at 60 Hz, autoplay from level %d, no rendering\n", frames, startLevel);
    std::printf("%10s %8s %8s %10s %10s\n", "frame", "level", "coins", "runs lost", "seconds");
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= frames; ++frame) {
        Input::beginFrame();
        events.processInput();
        engine.runFrame(FrameTime, frame * static_cast<double>(FrameTime));
        if (frame % ReportEvery == 0 || frame == frames) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("%10d %8d %8d %10d %10.1f\n", frame, WorldController::Instance->level(),
                        SaveGameController::Instance->SaveGameData().Coin, GameController::Instance->GameOverCounter(),
                        seconds);
            std::fflush(stdout);
        }
    }
    engine.scene().destroyAll();
    return 0;
}
