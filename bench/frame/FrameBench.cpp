// The cost of one whole headless frame through the game host (input, engine frame, UI events,
// tweens, render through the software renderer at 450x800, present): an empty scene, and a scene
// of 200 shapes (turning) and 50 text labels. Prints ms per frame (mean, p99) and heap allocations
// per frame once warm (the goal is 0).
#include "AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/GameHost.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Frames run before anything is recorded, so that first-use work such as filling caches stays out
// of the figures.
constexpr int WarmUpFrames = 120;
constexpr int MeasuredFrames = 600;

class Spinner : public Component {
public:
    explicit Spinner(float degreesPerSecond) : _speed(degreesPerSecond) {}
    void tick() override { transform().setLocalRotation(transform().localRotation() + _speed * Time::deltaTime()); }

private:
    float _speed;
};

void addCamera(Scene& scene)
{
    Camera& camera = scene.createObject("Main Camera").addComponent<Camera>();
    camera.transform().setPosition({0, 0, -10});
}

void buildEmpty(Scene& scene)
{
    addCamera(scene);
}

void buildShapesAndLabels(Scene& scene)
{
    addCamera(scene);
    // Shapes cycle by i % 3 and sorting orders by i % 5, so all 15 pairings occur within every 15
    // objects: number 7 is a rounded rectangle in order 2.
    const SpriteRenderer::Shape shapes[] = {SpriteRenderer::Shape::Rectangle, SpriteRenderer::Shape::RoundedRectangle,
                                            SpriteRenderer::Shape::Circle};
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = scene.createObject("Shape " + std::to_string(i));
        o.transform().setPosition({Random::range(-2.5f, 2.5f), Random::range(-4.5f, 4.5f), 0});
        SpriteRenderer& r = o.addComponent<SpriteRenderer>();
        r.setShape(shapes[i % 3]);
        r.setSize({Random::range(0.3f, 1.2f), Random::range(0.2f, 0.8f)});
        // The alpha of 0.85 leaves every shape translucent, so overlapping shapes have to be
        // blended instead of simply overwritten.
        r.setColor(Color(Random::value(), Random::value(), Random::value(), 0.85f));
        r.setSortingOrder(i % 5);
        o.addComponent<Spinner>(Random::range(-90.0f, 90.0f));
    }
    SceneObject& root = scene.createObject("Canvas");
    root.addComponent<RectTransform>();
    root.addComponent<CanvasScaler>();
    root.addComponent<Canvas>();
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = scene.createObject("Label " + std::to_string(i), &root.transform());
        RectTransform& rect = o.addComponent<RectTransform>();
        rect.setSizeDelta({200, 30});
        // Even labels go left and odd ones right, each 15 units below the last, so neighbours in
        // one column are 30 apart, exactly their height. The y runs from 370 for label 0 to 370 -
        // 15 * 49 = -365 for label 49.
        rect.setAnchoredPosition({(i % 2 == 0 ? -110.0f : 110.0f), 370.0f - 15.0f * static_cast<float>(i)});
        o.addComponent<Text>().setText("Label " + std::to_string(i) + ": <b>12,345</b> coins");
    }
}

struct Figures {
    double meanMs = 0;
    double p99Ms = 0;
    double allocationsPerFrame = 0;
    long long maxAllocations = 0;
};

// Runs one registered scene in a host of its own: start, warm up, measure, finish. A host that
// fails to start ends the program, so the caller never receives empty figures.
Figures measure(const char* sceneName, const std::string& dataDir)
{
    HostOptions options;
    options.headless = true;
    options.quiet = true;
    options.seed = 7;
    options.sceneName = sceneName;
    options.dataDir = dataDir;
    GameHost host(options);
    if (!host.start()) {
        std::fprintf(stderr, "bench_frame: the host did not start\n");
        std::exit(1);
    }
    for (int i = 0; i < WarmUpFrames; ++i)
        host.frame();

    std::vector<double> ms;
    // Room for every sample is taken up front, so storing one never reallocates between frames.
    ms.reserve(MeasuredFrames);
    Figures f;
    long long total = 0;
    for (int i = 0; i < MeasuredFrames; ++i) {
        // The counter is read outside the two clock readings, so reading it adds nothing to the
        // frame's time.
        const long long before = static_cast<long long>(AllocationCounter::allocations());
        const auto start = std::chrono::steady_clock::now();
        host.frame();
        const auto end = std::chrono::steady_clock::now();
        const long long allocations = static_cast<long long>(AllocationCounter::allocations()) - before;
        total += allocations;
        f.maxAllocations = std::max(f.maxAllocations, allocations);
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    // Finishing comes after the last sample, which keeps the shutdown out of both times and
    // allocations.
    host.finish();

    for (double m : ms)
        f.meanMs += m;
    f.meanMs /= static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    // The index is rounded down: with 600 samples 599 * 0.99 = 593.01 gives index 593, leaving six
    // slower frames above it.
    f.p99Ms = ms[static_cast<size_t>(static_cast<double>(ms.size() - 1) * 0.99)];
    f.allocationsPerFrame = static_cast<double>(total) / MeasuredFrames;
    return f;
}

}  // namespace

int main()
{
    // Both names must be registered before measure runs, because the host is given just the name
    // of its scene.
    Engine::registerScene("BenchEmpty", buildEmpty);
    Engine::registerScene("BenchShapes", buildShapesAndLabels);
    // The process id in the folder name keeps two benches running at once from sharing, or
    // deleting, each other's data.
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("slamshaft-bench-frame-" + std::to_string(::getpid()))).string();

    std::printf("headless frame at 450x800, software renderer, %d frames after %d warm-up\n", MeasuredFrames, WarmUpFrames);
    std::printf("%-28s %10s %10s %14s %10s\n", "scene", "mean ms", "p99 ms", "allocs/frame", "max");
    const std::pair<const char*, const char*> scenes[] = {{"BenchEmpty", "empty scene"},
                                                          {"BenchShapes", "200 shapes + 50 labels"}};
    for (const auto& [scene, label] : scenes) {
        const Figures f = measure(scene, dataDir);
        std::printf("%-28s %10.3f %10.3f %14.2f %10lld\n", label, f.meanMs, f.p99Ms, f.allocationsPerFrame, f.maxAllocations);
    }
    std::filesystem::remove_all(dataDir);
    return 0;
}
