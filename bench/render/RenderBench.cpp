// Frames of the real game played by the autoplay (the menu's first frames, a run at several
// levels), each drawn through the engine and drawn again the fastest plain SDL2 way (PlainFrame)
// from the engine's own account of what it drew, on the software renderer at 450 x 800. Per frame:
// ms for both paths, the ratio (target: at most 1.0x), how many pixels the two pictures differ in,
// and the engine's heap allocations per frame once warm (operator new and malloc, target 0).
#include "AllocationCounter.h"
#include "AutoplaySession.h"
#include "PlainFrame.h"
#include "engine/render/DrawRecorder.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {
constexpr int Width = 450;
constexpr int Height = 800;
// The main menu, the first level, and later levels with more on screen.
constexpr int SampleFrames[] = {30, 600, 1500, 3000, 6000};
constexpr int WarmUpFrames = 10;
constexpr int Rounds = 5;
constexpr int FramesPerRound = 40;

std::vector<std::uint32_t> snapshot(SDL_Renderer* renderer)
{
    std::vector<std::uint32_t> pixels(static_cast<size_t>(Width) * Height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), Width * 4);
    return pixels;
}

template <class F> double millisecondsPerFrame(SDL_Renderer* renderer, int frames, F&& frame)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
        SDL_RenderFlush(renderer);  // the software renderer rasterises queued commands here
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / frames;
}

struct Sample {
    double engineMs = 0.0;
    double plainMs = 0.0;
    double allocations = 0.0;  // per engine frame
    double differing = 0.0;    // share of pixels
    std::size_t draws = 0;
};

// The frame the session stands at, drawn both ways, alternately, so that both see the same machine.
Sample measure(AutoplaySession& session)
{
    RenderSystem& rendering = session.rendering();
    SDL_Renderer* renderer = session.renderer();
    DrawRecorder recorder(&rendering.sprites());
    rendering.device().setRecorder(&recorder);
    session.render();
    rendering.device().setRecorder(nullptr);
    PlainFrame plain(renderer, recorder.lines());

    auto engineFrame = [&] { session.render(); };
    auto plainFrame = [&] { plain.draw(); };
    millisecondsPerFrame(renderer, WarmUpFrames, engineFrame);
    millisecondsPerFrame(renderer, WarmUpFrames, plainFrame);
    Sample s;
    std::size_t allocations = 0;
    for (int round = 0; round < Rounds; ++round) {
        const std::size_t before = AllocationCounter::allocations();
        s.engineMs += millisecondsPerFrame(renderer, FramesPerRound, engineFrame) / Rounds;
        allocations += AllocationCounter::allocations() - before;
        s.plainMs += millisecondsPerFrame(renderer, FramesPerRound, plainFrame) / Rounds;
    }
    s.allocations = static_cast<double>(allocations) / (Rounds * FramesPerRound);

    engineFrame();
    const std::vector<std::uint32_t> enginePixels = snapshot(renderer);
    plainFrame();
    const std::vector<std::uint32_t> plainPixels = snapshot(renderer);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < enginePixels.size(); ++i)
        differing += enginePixels[i] != plainPixels[i] ? 1 : 0;
    s.differing = static_cast<double>(differing) / static_cast<double>(enginePixels.size());
    s.draws = plain.drawCount();
    return s;
}
}  // namespace

int main()
{
    auto session = AutoplaySession::start(Width, Height);
    if (!session) {
        std::fprintf(stderr, "no software renderer or no text rendering\n");
        return 1;
    }
    std::printf("bench_render: autoplay frames at %d x %d on the software renderer, the engine beside plain SDL2\n", Width,
                Height);
    std::printf("%8s %7s %12s %12s %7s %16s %14s\n", "frame", "draws", "engine", "plain SDL2", "ratio", "pixels differ",
                "allocations");
    Sample total;
    for (int frame : SampleFrames) {
        while (session->frame() < frame) {
            session->runLogic();
            session->render();
        }
        const Sample s = measure(*session);
        std::printf("%8d %7zu %9.3f ms %9.3f ms %6.2fx %15.3f%% %14.2f\n", frame, s.draws, s.engineMs, s.plainMs,
                    s.engineMs / s.plainMs, 100.0 * s.differing, s.allocations);
        total.engineMs += s.engineMs;
        total.plainMs += s.plainMs;
        total.allocations += s.allocations;
    }
    std::printf("%8s %7s %9.3f ms %9.3f ms %6.2fx (target <= 1.0x) %8s %.2f per frame (%s; target 0)\n", "all", "",
                total.engineMs, total.plainMs, total.engineMs / total.plainMs, "",
                total.allocations / std::size(SampleFrames), AllocationCounter::counted());
    return 0;
}
