// Steady-state cost of the tween engine and the routines, stepped headless, in two scenes:
// - a mix: 1,000 looping tweens, the game's looping animators (five of each of the thirteen kinds,
//   each rebuilding its sequence every cycle), 200 waiting routines;
// - routines alone: 300 components that each run a waiting routine with child routines, ask every
//   tick whether a helper routine still runs, stop and restart it now and then, and keep a delayed
//   call pending.
// Prints the time per frame and the heap allocations per frame after warm-up (the target is 0).

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/animators/TransformPunchScaleAnimator.h"
#include "game/ui/animators/TransformScaleAnimator.h"
#include "game/ui/animators/TransformWorldPositionAnimator.h"
#include "game/ui/animators/UIImageColorAnimator.h"
#include "game/ui/animators/UIImageSpriteAnimator.h"
#include "game/ui/animators/UIRectAnchoredPositionAnimator.h"
#include "game/ui/animators/UIRectDoubleScaleAnimator.h"
#include "game/ui/animators/UIRectPunchScaleAnimator.h"
#include "game/ui/animators/UIRectRotationAnimator.h"
#include "game/ui/animators/UIRectScaleAnimator.h"
#include "game/ui/animators/UIRectSizeDeltaAnimator.h"
#include "game/ui/animators/UITextAlphaAnimator.h"
#include "game/ui/animators/UITextColorAnimator.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int LoopingObjects = 250;  // four looping tweens each
constexpr int Animators = 65;        // five of each kind
constexpr int Waiters = 200;
constexpr int Jugglers = 300;
constexpr int WarmupFrames = 2400;  // long enough for every pool, routine frames included, to reach its peak
constexpr int MeasuredFrames = 3000;
constexpr float FrameTime = 1.0f / 60.0f;

// Four endless tweens on its own transform and a float of its own.
class Looper : public Component {
public:
    void onBegin() override
    {
        const float period = 0.5f + static_cast<float>(_index % 7) * 0.1f;
        Tween::moveLocal(transform(), {1, 2, 0}, period).setLoops(-1, Tween::LoopType::Yoyo);
        Tween::scale(transform(), {1.5f, 1.5f, 1}, period * 1.5f).setLoops(-1, Tween::LoopType::Yoyo);
        Tween::rotate(transform(), 90.0f, period * 2.0f).setEase(Ease::InOutSine).setLoops(-1);
        Tween::to([this] { return _alpha; }, [this](float a) { _alpha = a; }, 0.0f, period)
            .setTarget(sceneObject())
            .setUnscaled()
            .setLoops(-1, Tween::LoopType::Yoyo);
    }
    explicit Looper(int index) : _index(index) {}

private:
    int _index;
    float _alpha = 1.0f;
};

// One of the game's looping animators, of the kind the index gives, on an object with a rectangle,
// a label and an image, started at once with a rest of 0 to 0.4 s; the walking kinds go to and
// fro between two points.
void addAnimator(Scene& scene, int index)
{
    static const Sprite blink{};
    SceneObject& object = scene.createObject("animator");
    object.addComponent<RectTransform>();
    object.addComponent<Text>();
    object.addComponent<Image>();
    const LoopingAnimator::Loop loop{.repeat = true, .animateOnStart = true, .animateOnPause = index % 2 == 0};
    EasedAnimator::Settings eased;
    eased.nextAnimationDelay = 0.1f * static_cast<float>(index % 5);
    eased.loop = loop;
    switch (index % 13) {
    case 0:
        object.addComponent<TransformPunchScaleAnimator>(
            TransformPunchScaleAnimator::SceneSettings{.animation = eased});
        break;
    case 1:
        object.addComponent<TransformScaleAnimator>(TransformScaleAnimator::SceneSettings{.animation = eased});
        break;
    case 2: {
        SceneObject& a = scene.createObject("point");
        SceneObject& b = scene.createObject("point");
        b.transform().setLocalPosition({1.0f, 2.0f, 0.0f});
        object.addComponent<TransformWorldPositionAnimator>(TransformWorldPositionAnimator::SceneSettings{
            {{&a.transform(), 0.1f, 0.3f, Ease::Linear}, {&b.transform(), 0.0f, 0.3f, Ease::OutQuad}}, loop});
        break;
    }
    case 3: object.addComponent<UIImageColorAnimator>(UIImageColorAnimator::SceneSettings{.animation = eased}); break;
    case 4: object.addComponent<UIImageSpriteAnimator>(UIImageSpriteAnimator::SceneSettings{&blink, eased}); break;
    case 5: {
        RectTransform& a = scene.createObject("point").addComponent<RectTransform>();
        RectTransform& b = scene.createObject("point").addComponent<RectTransform>();
        b.setAnchoredPosition({40.0f, 0.0f});
        object.addComponent<UIRectAnchoredPositionAnimator>(UIRectAnchoredPositionAnimator::SceneSettings{
            {{&a, 0.1f, 0.3f, Ease::Linear}, {&b, 0.0f, 0.3f, Ease::OutQuad}}, loop});
        break;
    }
    case 6: {
        UIRectDoubleScaleAnimator::SceneSettings settings;
        settings.animation.loop = loop;
        object.addComponent<UIRectDoubleScaleAnimator>(settings);
        break;
    }
    case 7:
        object.addComponent<UIRectPunchScaleAnimator>(UIRectPunchScaleAnimator::SceneSettings{.animation = eased});
        break;
    case 8:
        object.addComponent<UIRectRotationAnimator>(UIRectRotationAnimator::SceneSettings{.animation = eased});
        break;
    case 9: object.addComponent<UIRectScaleAnimator>(UIRectScaleAnimator::SceneSettings{.animation = eased}); break;
    case 10:
        object.addComponent<UIRectSizeDeltaAnimator>(UIRectSizeDeltaAnimator::SceneSettings{{20.0f, 10.0f}, eased});
        break;
    case 11: object.addComponent<UITextAlphaAnimator>(UITextAlphaAnimator::SceneSettings{.animation = eased}); break;
    default: object.addComponent<UITextColorAnimator>(UITextColorAnimator::SceneSettings{.animation = eased}); break;
    }
}

// Waits on every kind of wait in turn.
class Waiter : public Component {
public:
    explicit Waiter(int index) : _index(index) {}
    void onBegin() override { startRoutine(wait()); }

private:
    Routine wait()
    {
        for (;;) {
            co_await WaitForSeconds{0.05f + static_cast<float>(_index % 10) * 0.02f};
            co_await WaitForSecondsRealtime{0.03f};
            co_await NextFrame{};
            co_await WaitUntil{[this] { return Time::frameCount() % 3 == static_cast<unsigned>(_index % 3); }};
            co_await step();
        }
    }
    Routine step()
    {
        ++_steps;
        co_await NextFrame{};
    }
    int _index;
    int _steps = 0;
};

// A waiter that also keeps a helper routine going and asks after it every tick, as game code asks
// whether an animation it started is still playing; restarts the helper every few dozen frames,
// and keeps a delayed call of its own pending.
class Juggler : public Waiter {
public:
    explicit Juggler(int index) : Waiter(index), _index(index) {}
    void onBegin() override
    {
        Waiter::onBegin();
        _helper = startRoutine(helper());
        rearm();
    }
    void tick() override
    {
        if (!engineRoutines().isRunning(_helper) || Time::frameCount() % 40 == static_cast<unsigned>(_index % 40)) {
            stopRoutine(_helper);
            _helper = startRoutine(helper());
        }
    }

private:
    void rearm() { invoke(&Juggler::rearm, 0.1f + 0.01f * static_cast<float>(_index % 10)); }
    static RoutineScheduler& engineRoutines() { return *RoutineScheduler::current(); }
    Routine helper()
    {
        for (int i = 0; i < 25 + _index % 20; ++i)
            co_await NextFrame{};
    }
    int _index;
    RoutineHandle _helper;
};

void buildMix(Scene& scene)
{
    for (int i = 0; i < LoopingObjects; ++i)
        scene.createObject("looper").addComponent<Looper>(i);
    for (int i = 0; i < Animators; ++i)
        addAnimator(scene, i);
    for (int i = 0; i < Waiters; ++i)
        scene.createObject("waiter").addComponent<Waiter>(i);
}

void buildRoutines(Scene& scene)
{
    for (int i = 0; i < Jugglers; ++i)
        scene.createObject("juggler").addComponent<Juggler>(i);
}

// Builds the scene in a fresh engine, warms it up, and prints the figures; false when a warm frame allocated.
bool measure(const char* title, void (*build)(Scene&))
{
    Engine engine;
    TweenManager tweens;
    engine.addModule(tweens);
    build(engine.scene());

    double realtime = 0.0;
    auto frame = [&] {
        realtime += FrameTime;
        engine.runFrame(FrameTime, realtime);
    };
    for (int i = 0; i < WarmupFrames; ++i)
        frame();

    const std::size_t allocationsBefore = AllocationCounter::allocations();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < MeasuredFrames; ++i)
        frame();
    const auto end = std::chrono::steady_clock::now();
    const std::size_t allocations = AllocationCounter::allocations() - allocationsBefore;

    const double microseconds = std::chrono::duration<double, std::micro>(end - start).count() / MeasuredFrames;
    std::printf("%s\n", title);
    std::printf("  tweens and sequences playing: %zu\n", tweens.playingCount());
    std::printf("  routines running:             %zu\n", engine.routines().runningCount());
    std::printf("  frames measured:              %d (after %d warm-up)\n", MeasuredFrames, WarmupFrames);
    std::printf("  time per frame:               %.1f us\n", microseconds);
    std::printf("  heap allocations per frame:   %.3f (%zu in all)\n",
                static_cast<double>(allocations) / MeasuredFrames, allocations);
    return allocations == 0;
}

}  // namespace

int main()
{
    const bool mixClean = measure("tweens, sequences and routines", buildMix);
    const bool routinesClean = measure("routines alone", buildRoutines);
    return mixClean && routinesClean ? 0 : 1;
}
