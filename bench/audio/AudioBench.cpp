// The start and the sound, headless, with OpenAL Soft's null output mixing for real.
// 1. A normal start: the loading scene shows the logo while the game scene's sounds and pictures
//    load a slice a frame, then the switch to the game. Each frame is timed whole (logic, loading
//    work and rendering): the loading scene's frames (mean, max), the switch frame that builds the
//    game scene, and the game's first frames, the median of five starts with a save file (the
//    sounds decode again in each), and apart the very first launch, which makes the save file.
// 2. Play with sound: an autoplay run of the game scene, its frames' time and heap allocations
//    once warm, while the effects and the music play, and the peak memory of the whole program.
#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/host/GameHost.h"
#include "game/audio/AudioAsset.h"
#include "game/audio/AudioController.h"
#include "game/state/CatalogueLoader.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/SceneCatalog.h"
#include "game/world/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int Runs = 5;
constexpr int GameFramesAfter = 5;
constexpr int PlayWarmUpFrames = 600;
constexpr int PlayFrames = 3000;

struct Start {
    int loadingFrames = 0;
    double loadingMeanMs = 0;
    double loadingMaxMs = 0;
    double switchMs = 0;    // the frame at whose end the game scene is built
    double firstGameMs = 0; // the game's first frame: its first layout and text
    double laterGameMaxMs = 0;
};

int effectsPlayed()
{
    int sum = 0;
    if (const AudioController* audio = AudioController::Instance)
        for (std::size_t i = 0; i < AudioController::SoundEffectCount; ++i)
            sum += audio->soundEffectsPlayed(static_cast<AudioController::SoundEffectType>(i));
    return sum;
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Start measure(const std::string& dataDir)
{
    // A fresh catalogue each start, so every start decodes its sounds again.
    AudioAsset::shared() = AudioAsset::read(CatalogueLoader::pathOf(AudioAsset::FileName));
    HostOptions options;
    options.headless = true;
    options.quiet = true;
    options.seed = 7;
    options.dataDir = dataDir;
    GameHost host(options);
    if (!host.start()) {
        std::fprintf(stderr, "bench_audio: the host did not start\n");
        std::exit(1);
    }
    Start s;
    double sum = 0;
    int afterSwitch = -1;
    while (afterSwitch < GameFramesAfter) {
        const bool loading = host.engine().scene().name() == LoadingScene::Name;
        const auto start = std::chrono::steady_clock::now();
        host.frame();
        const double ms = since(start);
        const bool switched = loading && host.engine().scene().name() != LoadingScene::Name;
        if (switched) {
            s.switchMs = ms;
            afterSwitch = 0;
        } else if (loading) {
            ++s.loadingFrames;
            sum += ms;
            s.loadingMaxMs = std::max(s.loadingMaxMs, ms);
        } else {
            ++afterSwitch;
            if (afterSwitch == 1)
                s.firstGameMs = ms;
            else
                s.laterGameMaxMs = std::max(s.laterGameMaxMs, ms);
        }
    }
    s.loadingMeanMs = sum / s.loadingFrames;
    host.finish();
    return s;
}

struct Play {
    double meanMs = 0;
    double maxMs = 0;
    double allocationsPerFrame = 0;
    int effects = 0;
    bool musicPlaying = false;
};

Play play(const std::string& dataDir)
{
    Autoplay::setEnabled(true);
    HostOptions options;
    options.headless = true;
    options.quiet = true;
    options.seed = 3;
    options.dataDir = dataDir;
    options.sceneName = "Game";
    GameHost host(options);
    if (!host.start()) {
        std::fprintf(stderr, "bench_audio: the host did not start\n");
        std::exit(1);
    }
    for (int i = 0; i < PlayWarmUpFrames; ++i)
        host.frame();
    Play p;
    const int effectsBefore = effectsPlayed();
    const std::size_t allocationsBefore = AllocationCounter::allocations();
    double sum = 0;
    for (int i = 0; i < PlayFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        host.frame();
        const double ms = since(start);
        sum += ms;
        p.maxMs = std::max(p.maxMs, ms);
    }
    p.allocationsPerFrame = static_cast<double>(AllocationCounter::allocations() - allocationsBefore) / PlayFrames;
    p.meanMs = sum / PlayFrames;
    p.effects = effectsPlayed() - effectsBefore;
    p.musicPlaying = AudioController::Instance && AudioController::Instance->IsBackgroundMusicPlaying();
    host.finish();
    Autoplay::setEnabled(false);
    return p;
}

template <class F> double median(std::vector<Start>& starts, F field)
{
    std::vector<double> values;
    for (const Start& s : starts)
        values.push_back(field(s));
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main()
{
    SceneCatalog::registerScenes();
    const std::string dataDir = (std::filesystem::temp_directory_path() / ("slamshaft-bench-audio-" + std::to_string(::getpid()))).string();
    // The very first start has no save file yet; the others start as a returning player does.
    const Start firstLaunch = measure(dataDir);
    std::vector<Start> starts;
    for (int i = 0; i < Runs; ++i)
        starts.push_back(measure(dataDir));
    std::filesystem::remove_all(dataDir);
    const Play played = play(dataDir);
    std::filesystem::remove_all(dataDir);

    std::printf("%-44s %10s\n", "start with a save, 450 x 800 (median of 5)", "ms");
    std::printf("%-44s %10.0f\n", "loading scene frames", median(starts, [](const Start& s) { return s.loadingFrames; }));
    std::printf("%-44s %10.2f\n", "loading scene frame, mean", median(starts, [](const Start& s) { return s.loadingMeanMs; }));
    std::printf("%-44s %10.2f\n", "loading scene frame, max", median(starts, [](const Start& s) { return s.loadingMaxMs; }));
    std::printf("%-44s %10.2f\n", "switch frame (builds the game scene)", median(starts, [](const Start& s) { return s.switchMs; }));
    std::printf("%-44s %10.2f\n", "first game frame", median(starts, [](const Start& s) { return s.firstGameMs; }));
    std::printf("%-44s %10.2f\n", "next game frames, max", median(starts, [](const Start& s) { return s.laterGameMaxMs; }));
    double worst = 0;
    for (const Start& s : starts)
        worst = std::max(worst, std::max(s.loadingMaxMs, s.switchMs));
    std::printf("%-44s %10.2f\n", "worst loading or switch frame of the five", worst);
    std::printf("%-44s %10.2f\n", "first launch (no save): loading frame, max", firstLaunch.loadingMaxMs);
    std::printf("%-44s %10.2f\n", "first launch: switch frame", firstLaunch.switchMs);
    std::printf("\n%-44s %10s\n", "autoplay with sound, after 600 frames", "");
    std::printf("%-44s %10d\n", "frames", PlayFrames);
    std::printf("%-44s %10d\n", "effects started", played.effects);
    std::printf("%-44s %10s\n", "music playing at the end", played.musicPlaying ? "yes" : "no");
    std::printf("%-44s %10.3f\n", "frame, mean ms", played.meanMs);
    std::printf("%-44s %10.3f\n", "frame, max ms", played.maxMs);
    std::printf("%-44s %10.3f\n", "heap allocations per frame", played.allocationsPerFrame);
    std::printf("  (counted: %s; the mixer's own thread apart)\n", AllocationCounter::counted());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-44s %7ld kB\n", "peak resident memory (six starts, the play)", usage.ru_maxrss);
    return 0;
}
