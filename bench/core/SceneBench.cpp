// Cost of the scene's bookkeeping with a few thousand objects, stepped headless:
// - a steady frame: 3,000 objects in trees of ten, each with two components that tick;
// - churn: the same scene where 50 trees are destroyed and 50 made from a template every frame;
// - a scene load that clears 3,000 objects and builds 3,000 new ones.
// Prints microseconds per frame or per load, and heap allocations per steady frame (the target is 0).

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int Trees = 300;
constexpr int TreeSize = 10;
constexpr int ChurnPerFrame = 50;
constexpr int WarmupFrames = 120;
constexpr int MeasuredFrames = 600;
constexpr int Loads = 20;
constexpr float FrameTime = 1.0f / 60.0f;

class Spin : public Component {
public:
    void tick() override { _angle += 1.0f; }

private:
    float _angle = 0.0f;
};

class Counter : public Component {
public:
    void lateTick() override { ++_count; }

private:
    int _count = 0;
};

// A root with nine children, two ticking components on each.
const Template& tree()
{
    static const Template recipe("tree", [](SceneObject& root) {
        Scene& scene = root.scene();
        for (int i = 0; i < TreeSize; ++i) {
            SceneObject& o = i == 0 ? root : scene.createObject("leaf", &root.transform());
            o.addComponent<Spin>();
            o.addComponent<Counter>();
        }
    });
    return recipe;
}

void buildForest(Scene&)
{
    for (int i = 0; i < Trees; ++i)
        tree().instantiate();
}

struct Stepper {
    Engine& engine;
    double realtime = 0.0;
    void frame()
    {
        realtime += FrameTime;
        engine.runFrame(FrameTime, realtime);
    }
};

double microsecondsSince(std::chrono::steady_clock::time_point start, int count)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / count;
}

}  // namespace

int main()
{
    Engine::registerScene("Forest", buildForest);
    Engine engine;
    Stepper stepper{engine};
    engine.loadScene("Forest");
    for (int i = 0; i < WarmupFrames; ++i)
        stepper.frame();

    const std::size_t allocationsBefore = AllocationCounter::allocations();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < MeasuredFrames; ++i)
        stepper.frame();
    const double steady = microsecondsSince(start, MeasuredFrames);
    const std::size_t allocations = AllocationCounter::allocations() - allocationsBefore;

    // Oldest trees go first, so every frame's destruction reaches into the whole object list.
    std::vector<SceneObject*> roots;
    engine.scene().rootObjects(roots);
    size_t oldest = 0;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < MeasuredFrames; ++i) {
        for (int k = 0; k < ChurnPerFrame; ++k) {
            roots[oldest++]->destroy();
            roots.push_back(&tree().instantiate());
        }
        stepper.frame();
    }
    const double churn = microsecondsSince(start, MeasuredFrames);

    start = std::chrono::steady_clock::now();
    for (int i = 0; i < Loads; ++i)
        engine.loadScene("Forest");
    const double load = microsecondsSince(start, Loads);

    std::printf("objects in the scene:            %zu\n", engine.scene().objectCount());
    std::printf("steady frame:                    %.1f us\n", steady);
    std::printf("heap allocations per frame:      %.3f (%zu in all)\n",
                static_cast<double>(allocations) / MeasuredFrames, allocations);
    std::printf("frame destroying and making %d trees: %.1f us\n", ChurnPerFrame, churn);
    std::printf("scene load (clear and build):    %.1f us\n", load);
    return allocations == 0 ? 0 : 1;
}
