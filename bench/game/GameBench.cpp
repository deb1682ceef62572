// Ten thousand frames of the real game scene at 60 Hz, played by the autoplay, headless on the
// software renderer at 450 x 800: the logic and physics half of each frame and the rendering half
// timed apart (mean and 99th percentile), heap allocations per frame once the first 600 frames
// have warmed the pools and caches (and the malloc calls of each half, C libraries included), and
// the peak resident memory. One table. A shorter run, for a profiler, takes its frame count as the
// first argument.
#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderLibraries.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameScene.h"
#include "game/world/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {
constexpr int Width = 450;
constexpr int Height = 800;
constexpr int DefaultFrames = 10000;
constexpr int WarmUpFrames = 600;
constexpr float FrameTime = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Figures {
    double mean;
    double p99;
};

Figures summarise(std::vector<double> samples)
{
    double sum = 0.0;
    for (double s : samples)
        sum += s;
    std::sort(samples.begin(), samples.end());
    const size_t index = std::min(samples.size() - 1, samples.size() * 99 / 100);
    return {sum / static_cast<double>(samples.size()), samples[index]};
}

// Peak resident set size in kB, from the kernel's own account.
long peakMemoryKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}
}  // namespace

int main(int argc, char** argv)
{
    const int frames = std::max(argc > 1 ? std::atoi(argv[1]) : DefaultFrames, WarmUpFrames + 1);
    auto target = OffscreenTarget::create(Width, Height);
    if (!target || !RenderLibraries::ensureText()) {
        std::fprintf(stderr, "no software renderer or no text rendering\n");
        return 1;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "slamshaft-bench-game";
    std::filesystem::create_directories(data);
    FileSystem::setPersistentDataPath(data.string());
    std::filesystem::remove(data / "GameData.dat");

    // The host's modules, in its order: physics steps first, the render system last.
    Engine engine;
    PhysicsWorld physics;
    TweenManager tweens;
    EventSystem events;
    RenderSystem rendering(target->renderer());
    engine.addModule(physics);
    engine.addModule(tweens);
    engine.addModule(events);
    engine.addModule(rendering);
    Random::seed(0);
    Autoplay::setEnabled(true);
    Engine::registerScene(GameScene::Name, GameScene::build);
    engine.loadScene(GameScene::Name);

    std::vector<double> logic;
    std::vector<double> render;
    logic.reserve(frames);
    render.reserve(frames);
    std::size_t allocationsAtWarm = 0;
    std::size_t logicMallocs = 0;
    std::size_t renderMallocs = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        if (frame == WarmUpFrames + 1)
            allocationsAtWarm = AllocationCounter::allocations();
        const std::size_t mallocsAtStart = AllocationCounter::mallocs();
        const Clock::time_point start = Clock::now();
        Input::beginFrame();
        events.processInput();
        engine.runFrame(FrameTime, frame * static_cast<double>(FrameTime));
        const Clock::time_point logicDone = Clock::now();
        const std::size_t mallocsAtLogicDone = AllocationCounter::mallocs();
        rendering.render();
        const Clock::time_point renderDone = Clock::now();
        if (frame > WarmUpFrames) {
            logicMallocs += mallocsAtLogicDone - mallocsAtStart;
            renderMallocs += AllocationCounter::mallocs() - mallocsAtLogicDone;
        }
        logic.push_back(milliseconds(logicDone - start));
        render.push_back(milliseconds(renderDone - logicDone));
    }
    const double allocationsPerFrame =
        static_cast<double>(AllocationCounter::allocations() - allocationsAtWarm) / (frames - WarmUpFrames);
    const auto perWarmFrame = [&](std::size_t count) { return static_cast<double>(count) / (frames - WarmUpFrames); };
    const nlohmann::ordered_json state = engine.state().snapshot();

    const Figures l = summarise(logic);
    const Figures r = summarise(render);
    std::printf("bench_game: %d frames at 60 Hz, autoplay, software renderer %d x %d\n", frames, Width, Height);
    std::printf("%-44s %12s %12s\n", "measure", "mean", "p99");
    std::printf("%-44s %9.3f ms %9.3f ms\n", "logic + physics per frame", l.mean, l.p99);
    std::printf("%-44s %9.3f ms %9.3f ms\n", "software rendering per frame", r.mean, r.p99);
    std::printf("%-44s %12.3f %12s\n", "heap allocations per frame after frame 600", allocationsPerFrame, "");
    // malloc itself, C libraries (SDL, OpenSSL, Box2D) included; not counted under sanitizers.
    if (AllocationCounter::countsMallocs()) {
        std::printf("%-44s %12.3f %12s\n", "  malloc calls in logic + physics, per frame", perWarmFrame(logicMallocs), "");
        std::printf("%-44s %12.3f %12s\n", "  malloc calls in rendering, per frame", perWarmFrame(renderMallocs), "");
    }
    std::printf("%-44s %9ld kB %12s\n", "peak resident memory (VmHWM)", peakMemoryKilobytes(), "");
    const auto& world = state["world"];
    // Each coin is a save of the record, with its file write.
    std::printf("%-44s level %s, %s taps, %s coins, camera y %.1f\n", "run", world["level"].dump().c_str(),
                state["autoplay"]["taps"].dump().c_str(), state["coin"].dump().c_str(),
                state["camera"]["position"][1].get<double>());
    engine.scene().destroyAll();
    return 0;
}
