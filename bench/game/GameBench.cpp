// Ten thousand frames of the real game scene at 60 Hz, played by the autoplay, headless on the
// software renderer at 450 x 800: the logic and physics half of each frame, the rendering half and
// the whole frame timed apart (mean, 99th percentile and maximum), what the worst frame did, heap
// allocations per frame once the first 600 frames have warmed the pools and caches (operator new
// and malloc apart, C libraries included, per half), and the peak resident memory. One table. A
// shorter run, for a profiler, takes its frame count as the first argument.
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
    double max;
};

Figures summarise(std::vector<double> samples)
{
    double sum = 0.0;
    for (double s : samples)
        sum += s;
    std::sort(samples.begin(), samples.end());
    const size_t index = std::min(samples.size() - 1, samples.size() * 99 / 100);
    return {sum / static_cast<double>(samples.size()), samples[index], samples.back()};
}

// What one frame did besides taking its time.
struct FrameRecord {
    double logicMs = 0.0;
    double renderMs = 0.0;
    std::uint64_t glyphsRasterised = 0;
    std::size_t allocations = 0;
};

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
    std::vector<double> whole;
    logic.reserve(frames);
    render.reserve(frames);
    whole.reserve(frames);
    std::size_t logicNews = 0;
    std::size_t renderNews = 0;
    std::size_t logicMallocs = 0;
    std::size_t renderMallocs = 0;
    // The worst frame of all (the first draws load fonts and render every label) and once warm.
    FrameRecord worst[2];
    int worstFrame[2] = {0, 0};
    for (int frame = 1; frame <= frames; ++frame) {
        const std::size_t newsAtStart = AllocationCounter::news();
        const std::size_t mallocsAtStart = AllocationCounter::mallocs();
        const std::uint64_t textAtStart = rendering.text().stats().glyphs;
        const Clock::time_point start = Clock::now();
        Input::beginFrame();
        events.processInput();
        engine.runFrame(FrameTime, frame * static_cast<double>(FrameTime));
        const Clock::time_point logicDone = Clock::now();
        const std::size_t newsAtLogicDone = AllocationCounter::news();
        const std::size_t mallocsAtLogicDone = AllocationCounter::mallocs();
        rendering.render();
        const Clock::time_point renderDone = Clock::now();
        const FrameRecord record{milliseconds(logicDone - start), milliseconds(renderDone - logicDone),
                                 rendering.text().stats().glyphs - textAtStart,
                                 AllocationCounter::allocations() - newsAtStart - mallocsAtStart};
        if (frame > WarmUpFrames) {
            logicNews += newsAtLogicDone - newsAtStart;
            renderNews += AllocationCounter::news() - newsAtLogicDone;
            logicMallocs += mallocsAtLogicDone - mallocsAtStart;
            renderMallocs += AllocationCounter::mallocs() - mallocsAtLogicDone;
        }
        logic.push_back(record.logicMs);
        render.push_back(record.renderMs);
        whole.push_back(record.logicMs + record.renderMs);
        for (int warm = 0; warm < (frame > WarmUpFrames ? 2 : 1); ++warm)
            if (whole.back() > worst[warm].logicMs + worst[warm].renderMs) {
                worst[warm] = record;
                worstFrame[warm] = frame;
            }
    }
    const auto perWarmFrame = [&](std::size_t count) { return static_cast<double>(count) / (frames - WarmUpFrames); };
    const nlohmann::ordered_json state = engine.state().snapshot();

    const Figures l = summarise(logic);
    const Figures r = summarise(render);
    const Figures w = summarise(whole);
    std::printf("bench_game: %d frames at 60 Hz, autoplay, software renderer %d x %d\n", frames, Width, Height);
    std::printf("%-44s %12s %12s %12s\n", "measure", "mean", "p99", "max");
    const auto row = [](const char* what, const Figures& f) {
        std::printf("%-44s %9.3f ms %9.3f ms %9.3f ms\n", what, f.mean, f.p99, f.max);
    };
    row("logic + physics per frame", l);
    row("software rendering per frame", r);
    row("whole frame", w);
    for (int warm = 0; warm < 2; ++warm)
        std::printf("%-44s frame %d: logic %.3f ms, rendering %.3f ms, %llu glyphs rasterised, %zu heap allocations\n",
                    warm ? "worst frame after warm-up" : "worst frame", worstFrame[warm], worst[warm].logicMs,
                    worst[warm].renderMs, static_cast<unsigned long long>(worst[warm].glyphsRasterised), worst[warm].allocations);
    std::printf("heap allocations per frame after frame %d (%s):\n", WarmUpFrames, AllocationCounter::counted());
    std::printf("%-44s %12.3f\n", "  operator new in logic + physics", perWarmFrame(logicNews));
    std::printf("%-44s %12.3f\n", "  operator new in rendering", perWarmFrame(renderNews));
    if (AllocationCounter::countsMallocs()) {
        std::printf("%-44s %12.3f\n", "  malloc & co. in logic + physics", perWarmFrame(logicMallocs));
        std::printf("%-44s %12.3f\n", "  malloc & co. in rendering", perWarmFrame(renderMallocs));
    }
    std::printf("%-44s %9ld kB\n", "peak resident memory (VmHWM)", peakMemoryKilobytes());
    const auto& world = state["world"];
    // Each coin is a save of the record, with its file write.
    std::printf("%-44s level %s, %s taps, %s coins, camera y %.1f\n", "run", world["level"].dump().c_str(),
                state["autoplay"]["taps"].dump().c_str(), state["coin"].dump().c_str(),
                state["camera"]["position"][1].get<double>());
    engine.scene().destroyAll();
    return 0;
}
