// A normal start, headless: the loading scene shows the logo while the game scene's sounds and
// pictures load a slice a frame, then the switch to the game. Each frame is timed whole (logic,
// loading work and rendering); the table gives the loading scene's frames (mean, max, the slowest
// frame's number), the switch frame that builds the game scene, and the game's first frames, the
// median of five starts. The sounds decode again in each start.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/host/GameHost.h"
#include "game/audio/AudioAsset.h"
#include "game/state/CatalogueLoader.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/SceneCatalog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

constexpr int Runs = 5;
constexpr int GameFramesAfter = 5;

struct Start {
    int loadingFrames = 0;
    double loadingMeanMs = 0;
    double loadingMaxMs = 0;
    int slowestLoadingFrame = 0;
    double switchMs = 0;    // the frame at whose end the game scene is built
    double firstGameMs = 0; // the game's first frame: its first layout and text
    double laterGameMaxMs = 0;
};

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
        std::fprintf(stderr, "bench_loading: the host did not start\n");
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
            if (ms > s.loadingMaxMs) {
                s.loadingMaxMs = ms;
                s.slowestLoadingFrame = s.loadingFrames;
            }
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
    const std::string dataDir = (std::filesystem::temp_directory_path() / ("slamshaft-bench-loading-" + std::to_string(::getpid()))).string();
    std::vector<Start> starts;
    for (int i = 0; i < Runs; ++i)
        starts.push_back(measure(dataDir));
    std::filesystem::remove_all(dataDir);

    std::printf("%-44s %10s\n", "normal start, headless 450 x 800 (median of 5)", "ms");
    std::printf("%-44s %10.0f\n", "loading scene frames", median(starts, [](const Start& s) { return s.loadingFrames; }));
    std::printf("%-44s %10.2f\n", "loading scene frame, mean", median(starts, [](const Start& s) { return s.loadingMeanMs; }));
    std::printf("%-44s %10.2f\n", "loading scene frame, max", median(starts, [](const Start& s) { return s.loadingMaxMs; }));
    std::printf("%-44s %10.2f\n", "switch frame (builds the game scene)", median(starts, [](const Start& s) { return s.switchMs; }));
    std::printf("%-44s %10.2f\n", "first game frame", median(starts, [](const Start& s) { return s.firstGameMs; }));
    std::printf("%-44s %10.2f\n", "next game frames, max", median(starts, [](const Start& s) { return s.laterGameMaxMs; }));
    double worst = 0;
    for (const Start& s : starts)
        worst = std::max(worst, std::max(s.loadingMaxMs, s.switchMs));
    std::printf("%-44s %10.2f\n", "worst loading or switch frame of all starts", worst);
    return 0;
}
