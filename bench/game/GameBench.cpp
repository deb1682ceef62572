// Ten thousand frames of the real game scene at 60 Hz, played by the autoplay, headless on the
// software renderer at 450 x 800: the logic and physics half of each frame, the rendering half and
// the whole frame timed apart (mean, 99th percentile and maximum; the whole frame also in the
// thread's CPU time, which leaves out the waits a busy machine imposes), the first frame and what
// the worst frame did, heap
// allocations per frame once the first 600 frames have warmed the pools and caches (operator new
// and malloc apart, C libraries included, per half), and the peak resident memory. One table. A
// shorter run, for a profiler, takes its frame count as the first argument.
#include "AllocationCounter.h"
#include "AutoplaySession.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {
constexpr int Width = 450;
constexpr int Height = 800;
constexpr int DefaultFrames = 10000;
constexpr int WarmUpFrames = 600;

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The CPU time this thread has had, in ms: a frame's cost without the time the machine gave to
// other work while the frame waited to run.
double threadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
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
    auto session = AutoplaySession::start(Width, Height);
    if (!session) {
        std::fprintf(stderr, "no software renderer or no text rendering\n");
        return 1;
    }
    RenderSystem& rendering = session->rendering();

    std::vector<double> logic;
    std::vector<double> render;
    std::vector<double> whole;
    std::vector<double> wholeCpu;
    logic.reserve(frames);
    render.reserve(frames);
    whole.reserve(frames);
    wholeCpu.reserve(frames);
    std::size_t logicNews = 0;
    std::size_t renderNews = 0;
    std::size_t logicMallocs = 0;
    std::size_t renderMallocs = 0;
    int allocatingFrames = 0;  // after warm-up
    FrameRecord first;
    // The worst frame of all (the first draws load fonts and render every label) and once warm.
    FrameRecord worst[2];
    int worstFrame[2] = {0, 0};
    // The frame that took the thread the most CPU time: a frame whose wall time is far above its
    // CPU time waited for the machine, which had the core doing something else.
    int worstCpuFrame = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        const std::size_t newsAtStart = AllocationCounter::news();
        const std::size_t mallocsAtStart = AllocationCounter::mallocs();
        const std::uint64_t textAtStart = rendering.text().stats().glyphs;
        const double cpuAtStart = threadMilliseconds();
        const Clock::time_point start = Clock::now();
        session->runLogic();
        const Clock::time_point logicDone = Clock::now();
        const std::size_t newsAtLogicDone = AllocationCounter::news();
        const std::size_t mallocsAtLogicDone = AllocationCounter::mallocs();
        session->render();
        const Clock::time_point renderDone = Clock::now();
        wholeCpu.push_back(threadMilliseconds() - cpuAtStart);
        if (worstCpuFrame == 0 || wholeCpu.back() > wholeCpu[static_cast<size_t>(worstCpuFrame - 1)])
            worstCpuFrame = frame;
        const FrameRecord record{milliseconds(logicDone - start), milliseconds(renderDone - logicDone),
                                 rendering.text().stats().glyphs - textAtStart,
                                 AllocationCounter::allocations() - newsAtStart - mallocsAtStart};
        if (frame == 1)
            first = record;
        if (frame > WarmUpFrames) {
            allocatingFrames += record.allocations > 0 ? 1 : 0;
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
    const nlohmann::ordered_json state = session->engine().state().snapshot();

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
    row("whole frame, the thread's CPU time", summarise(wholeCpu));
    std::printf("%-44s logic %.3f ms, rendering %.3f ms, %llu glyphs rasterised, %zu heap allocations\n", "first frame",
                first.logicMs, first.renderMs, static_cast<unsigned long long>(first.glyphsRasterised), first.allocations);
    for (int warm = 0; warm < 2; ++warm)
        std::printf("%-44s frame %d: logic %.3f ms, rendering %.3f ms, %llu glyphs rasterised, %zu heap allocations\n",
                    warm ? "worst frame after warm-up" : "worst frame", worstFrame[warm], worst[warm].logicMs,
                    worst[warm].renderMs, static_cast<unsigned long long>(worst[warm].glyphsRasterised), worst[warm].allocations);
    std::printf("%-44s frame %d: %.3f ms of CPU time, %.3f ms on the clock\n", "worst frame in CPU time", worstCpuFrame,
                wholeCpu[static_cast<size_t>(worstCpuFrame - 1)], whole[static_cast<size_t>(worstCpuFrame - 1)]);
    std::printf("heap allocations per frame after frame %d (%s):\n", WarmUpFrames, AllocationCounter::counted());
    std::printf("%-44s %12.3f\n", "  operator new in logic + physics", perWarmFrame(logicNews));
    std::printf("%-44s %12.3f\n", "  operator new in rendering", perWarmFrame(renderNews));
    if (AllocationCounter::countsMallocs()) {
        std::printf("%-44s %12.3f\n", "  malloc & co. in logic + physics", perWarmFrame(logicMallocs));
        std::printf("%-44s %12.3f\n", "  malloc & co. in rendering", perWarmFrame(renderMallocs));
    }
    std::printf("%-44s %8d of %d\n", "  frames that allocated at all", allocatingFrames, frames - WarmUpFrames);
    std::printf("%-44s %9ld kB\n", "peak resident memory (VmHWM)", peakMemoryKilobytes());
    const auto& world = state["world"];
    // Each coin is a save of the record, with its file write.
    std::printf("%-44s level %s, %s taps, %s coins, camera y %.1f\n", "run", world["level"].dump().c_str(),
                state["autoplay"]["taps"].dump().c_str(), state["coin"].dump().c_str(),
                state["camera"]["position"][1].get<double>());
    return 0;
}
