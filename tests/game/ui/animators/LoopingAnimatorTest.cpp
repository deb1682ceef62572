/*
 * Checks the looping UI and transform animators against one table of expected timings. cases()
 * says for each animator how to attach it, how to read its property as four floats, and when that
 * property should leave its source, return and leave again. measure() steps frame by frame,
 * records the readings and picks out the same moments, which the timing tests compare with the
 * table. The waypoint animators have their own fixture, because a walk is checked by positions
 * along the way. The scene and the time scale are shared state that the base fixture clears after
 * each test.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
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
#include "tests/engine/ui/UIFixture.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The length of one frame in seconds, by which run() and measure() turn seconds into a frame
// count; it has to match the frame that idle() steps.
constexpr float Frame = 1.0f / 60.0f;
using Value = std::array<float, 4>;

// The UI canvas with tweens; the subject of each test is one object on it.
class LoopingAnimatorTest : public UITest {
protected:
    LoopingAnimatorTest() { engine.addModule(tweens); }
    // The scene is emptied in the destructor body, while the tween manager member is still alive.
    // The time scale is static, so a test that ends paused would otherwise hand the pause to the
    // next.
    ~LoopingAnimatorTest() override
    {
        engine.scene().destroyAll();
        Time::setTimeScale(1.0f);
    }

    SceneObject& subject() { return makeRect("Subject", {100.0f, 100.0f}).sceneObject(); }
    // Frames until `seconds` have passed.
    void run(float seconds) { idle(static_cast<int>(std::lround(seconds / Frame))); }

    TweenManager tweens;
};

// Equal when no component differs by more than the tolerance, the border included. All four are
// compared, so the of() overloads fill the ones a type lacks with 0.
bool near(const Value& a, const Value& b, float tolerance = 1e-4f)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

Value of(Color c)
{
    return {c.r, c.g, c.b, c.a};
}
Value of(Vector3 v)
{
    return {v.x, v.y, v.z, 0.0f};
}
Value of(Vector2 v)
{
    return {v.x, v.y, 0.0f, 0.0f};
}
Value of(float f)
{
    return {f, 0.0f, 0.0f, 0.0f};
}

// Recognised by its address alone, so its content doesn't matter; being static, it outlives the
// objects a test points at it.
const Sprite BlinkSprite{};

// One member of the family, with the defaults of its timing: what it sits on, the property it
// animates, and when that property leaves its source value, is back, and leaves it again (the next
// cycle). Members with a peak also say when they reach it.
struct Case {
    const char* name;
    std::function<LoopingAnimator&(SceneObject&, LoopingAnimator::Loop)> make;
    std::function<Value(SceneObject&)> read;
    Value source;
    float leaves;  // the first cycle's start (one frame for a step that moves at
                   // once)
    float back;
    float cycle;  // the second cycle's start, counted like the first
    Value peak;
    float peakTime = -1.0f;  // none when negative
};

template <class A, class S> LoopingAnimator& add(SceneObject& object, S settings, LoopingAnimator::Loop loop)
{
    settings.animation.loop = loop;
    return object.addComponent<A>(settings);
}

// Finds the component or adds it. The call in make, before the animator is attached, creates it,
// and later reads get the same one.
Text& text(SceneObject& o)
{
    return o.getComponent<Text>() ? *o.getComponent<Text>() : o.addComponent<Text>();
}
Image& image(SceneObject& o)
{
    return o.getComponent<Image>() ? *o.getComponent<Image>() : o.addComponent<Image>();
}
RectTransform& rect(SceneObject& o)
{
    return *o.getComponent<RectTransform>();
}

// The colour, alpha, size, scale and rotation rows take 0.4 s out, 0.4 s back and rest for 1 s, so
// the next cycle starts at 1.8 s and its first change is read one frame later. The text colour row
// must stay first, since the pause and start delay tests take front() for it.
std::vector<Case> cases()
{
    const Value white = of(Color::white());
    const Value one = of(Vector3{1.0f, 1.0f, 1.0f});
    return {
        {"UITextColorAnimator",
         [](SceneObject& o, auto loop) -> LoopingAnimator& {
             text(o);
             return add<UITextColorAnimator>(o, UITextColorAnimator::SceneSettings{}, loop);
         },
         [](SceneObject& o) { return of(text(o).color()); }, white, Frame, 0.8f, 1.8f + Frame, of(ColorExtension::Red),
         0.4f},
        {"UIImageColorAnimator",
         [](SceneObject& o, auto loop) -> LoopingAnimator& {
             image(o);
             return add<UIImageColorAnimator>(o, UIImageColorAnimator::SceneSettings{}, loop);
         },
         [](SceneObject& o) { return of(image(o).color()); }, white, Frame, 0.8f, 1.8f + Frame, of(ColorExtension::Red),
         0.4f},
        {"UITextAlphaAnimator",
         [](SceneObject& o, auto loop) -> LoopingAnimator& {
             text(o);
             return add<UITextAlphaAnimator>(o, UITextAlphaAnimator::SceneSettings{}, loop);
         },
         [](SceneObject& o) { return of(text(o).alpha()); }, of(1.0f), Frame, 0.8f, 1.8f + Frame, of(0.5f), 0.4f},
        {"UIRectSizeDeltaAnimator",
         [](SceneObject& o, auto loop) -> LoopingAnimator& {
             return add<UIRectSizeDeltaAnimator>(o, UIRectSizeDeltaAnimator::SceneSettings{{140.0f, 60.0f}, {}}, loop);
         },
         [](SceneObject& o) { return of(rect(o).sizeDelta()); }, of(Vector2{100.0f, 100.0f}), Frame, 0.8f, 1.8f + Frame,
         of(Vector2{140.0f, 60.0f}), 0.4f},
        {"UIRectScaleAnimator",
         [](SceneObject& o, auto loop) -> LoopingAnimator& {
             return add<UIRectScaleAnimator>(o, UIRectScaleAnimator::SceneSettings{}, loop);
         },
         [](SceneObject& o) { return of(rect(o).localScale()); }, one, Frame, 0.8f, 1.8f + Frame,
         of(Vector3{1.04f, 1.04f, 1.0f}), 0.4f},
        {"TransformScaleAnimator",
         [](SceneObject& o, auto loop) -> LoopingAnimator& {
             return add<TransformScaleAnimator>(o, TransformScaleAnimator::SceneSettings{}, loop);
         },
         [](SceneObject& o) { return of(o.transform().localScale()); }, one, Frame, 0.8f, 1.8f + Frame,
         of(Vector3{1.04f, 1.04f, 1.0f}), 0.4f},
        {"UIRectRotationAnimator",
         [](SceneObject& o, auto loop) -> LoopingAnimator& {
             return add<UIRectRotationAnimator>(o, UIRectRotationAnimator::SceneSettings{}, loop);
         },
         [](SceneObject& o) { return of(o.transform().rotation()); }, of(0.0f), Frame, 0.8f, 1.8f + Frame, of(35.0f),
         0.4f},
        // A punch ends on its start after one duration; the next waits 0.05 s and the rest longer.
        {"UIRectPunchScaleAnimator",
         [](SceneObject& o, auto loop) -> LoopingAnimator& {
             return add<UIRectPunchScaleAnimator>(o, UIRectPunchScaleAnimator::SceneSettings{}, loop);
         },
         [](SceneObject& o) { return of(rect(o).localScale()); }, one, Frame, 0.4f, 1.45f + Frame, one},
        {"TransformPunchScaleAnimator",
         [](SceneObject& o, auto loop) -> LoopingAnimator& {
             return add<TransformPunchScaleAnimator>(o, TransformPunchScaleAnimator::SceneSettings{}, loop);
         },
         [](SceneObject& o) { return of(o.transform().localScale()); }, one, Frame, 0.4f, 1.45f + Frame, one},
        // Four steps of 0.2 s shaped as one OutSine curve: the second scale at 0.6 of the way,
        // sin(x pi / 2) = 0.75; then 0.05 s and a rest of 0.8 s. The curve is so flat at its end
        // that the scale is within reach of the source from 0.733 s on.
        {"UIRectDoubleScaleAnimator",
         [](SceneObject& o, auto loop) -> LoopingAnimator& {
             // Solving sin(x pi / 2) = 0.75 gives x = 0.54, and 0.54 of the 0.8 s puts the
             // expected peak at about 0.43 s.
             return add<UIRectDoubleScaleAnimator>(o, UIRectDoubleScaleAnimator::SceneSettings{}, loop);
         },
         [](SceneObject& o) { return of(rect(o).localScale()); }, one, Frame, 0.733f, 1.65f + Frame,
         of(Vector3{1.08f, 1.08f, 1.08f}), 0.8f * 2.0f * std::asin(0.75f) / 3.14159265f},
        // The colour steps only time the swaps: the animation sprite from 0.4 s to 0.8 s.
        {"UIImageSpriteAnimator",
         [](SceneObject& o, auto loop) -> LoopingAnimator& {
             // A sprite isn't a number, so this row reads 1 while the animation sprite is on and 0
             // otherwise. The swap comes 0.4 s into a cycle, so the second one is due at 1.8 + 0.4
             // = 2.2 s.
             image(o);
             return add<UIImageSpriteAnimator>(o, UIImageSpriteAnimator::SceneSettings{&BlinkSprite, {}}, loop);
         },
         [](SceneObject& o) { return of(image(o).sprite() == &BlinkSprite ? 1.0f : 0.0f); }, of(0.0f), 0.4f, 0.8f, 2.2f,
         of(1.0f), 0.4f},
    };
}

// When the property first leaves its source, is back at it, and leaves it again, in seconds from
// the start.
struct Timing {
    // -1 means the moment never came during the measurement, and tests rely on the sign. The peak
    // distance starts huge so that the first reading replaces it.
    float leaves = -1.0f;
    float back = -1.0f;
    float again = -1.0f;
    float peakTime = -1.0f;
    float peakDistance = 1e9f;
};

float distance(const Value& a, const Value& b)
{
    float d = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::fabs(a[i] - b[i]));
    return d;
}

class LoopingAnimatorTimingTest : public LoopingAnimatorTest {
protected:
    // Runs `seconds` and reads when the property first leaves its source, when it is back for the
    // rest (at the source from then on for at least RestProbe), when it leaves again, and the frame
    // of the first cycle nearest the peak.
    Timing measure(const Case& c, SceneObject& o, float seconds)
    {
        std::vector<Value> trace;
        const int count = static_cast<int>(std::lround(seconds / Frame));
        for (int i = 0; i < count; ++i) {
            idle(1);
            // Read after the frame has run, so entry 0 belongs to the time of one frame, not to 0;
            // time() adds the 1 for this.
            trace.push_back(c.read(o));
        }
        const auto time = [](size_t i) { return static_cast<float>(i + 1) * Frame; };
        const auto atSource = [&](size_t i) { return near(trace[i], c.source); };
        Timing timing;
        size_t i = 0;
        // Passes over the readings before the first change, a start delay included. If the value
        // never leaves its source, all times stay at -1.
        while (i < trace.size() && atSource(i))
            ++i;
        if (i == trace.size())
            return timing;
        timing.leaves = time(i);
        for (; i < trace.size(); ++i) {
            // Looks ahead from each reading: a value that only passes through its source, as a
            // swinging punch may, doesn't count as back. It has to hold for RestProbe, and a trace
            // that ends sooner doesn't count either.
            size_t j = i;
            while (j < trace.size() && atSource(j) && time(j) - time(i) < RestProbe)
                ++j;
            if (j < trace.size() && time(j) - time(i) >= RestProbe)
                break;
            // Reached only before the rest begins, so the second cycle can't supply the peak; with
            // equal distances the earlier frame is kept.
            if (distance(trace[i], c.peak) < timing.peakDistance) {
                timing.peakDistance = distance(trace[i], c.peak);
                timing.peakTime = time(i);
            }
        }
        if (i == trace.size())
            return timing;
        timing.back = time(i);
        // The rest ends with the first reading away from the source. If the trace runs out first,
        // again stays -1, which is how a single cycle shows.
        while (i < trace.size() && atSource(i))
            ++i;
        if (i < trace.size())
            timing.again = time(i);
        return timing;
    }
    // About 12 frames. It must stay below the shortest rest in the table, roughly 0.92 s for the
    // double scale, or back would not be found there.
    static constexpr float RestProbe = 0.2f;
};

TEST_F(LoopingAnimatorTimingTest, EachMemberCyclesOutAndBackThenRestsBeforeTheNext)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        SceneObject& o = subject();
        LoopingAnimator& animator = c.make(o, {});
        EXPECT_TRUE(near(c.read(o), c.source));
        animator.StartAnimation();
        const Timing t = measure(c, o, c.cycle + 0.5f);
        // A frame either way: a new cycle takes the time of the frame it is made in.
        EXPECT_NEAR(t.leaves, c.leaves, Frame * 1.01f);
        EXPECT_NEAR(t.back, c.back, Frame * 1.01f);
        EXPECT_NEAR(t.again, c.cycle, Frame * 1.01f);
        if (c.peakTime >= 0.0f) {
            EXPECT_NEAR(t.peakTime, c.peakTime, Frame * 1.01f);
            EXPECT_LT(t.peakDistance, 0.002f);
        }
        EXPECT_TRUE(animator.Animating());
        o.destroy();
        idle(1);
    }
}

TEST_F(LoopingAnimatorTimingTest, WithoutRepeatOneCycleRunsThenTheSourceStaysAndItCanStartAgain)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        SceneObject& o = subject();
        LoopingAnimator& animator = c.make(o, {.repeat = false});
        animator.StartAnimation();
        // The window reaches past where a second cycle would begin, so again staying at -1 proves
        // that none did.
        const Timing once = measure(c, o, c.cycle + 0.5f);
        EXPECT_NEAR(once.back, c.back, Frame * 1.01f);
        EXPECT_LT(once.again, 0.0f) << "a second cycle at " << once.again;
        EXPECT_FALSE(animator.Animating());
        EXPECT_TRUE(near(c.read(o), c.source));
        animator.StartAnimation();
        EXPECT_TRUE(animator.Animating());
        EXPECT_GE(measure(c, o, c.back).leaves, 0.0f);
        o.destroy();
        idle(1);
    }
}

TEST_F(LoopingAnimatorTimingTest, StoppingInTheMiddleOfACycleLeavesNoHalfWayValue)
{
    for (const bool paused : {false, true}) {
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(c.name) + (paused ? ", paused" : ""));
            SceneObject& o = subject();
            LoopingAnimator& animator = c.make(o, {});
            animator.StartAnimation();
            // Half-way through the half that is away from the source.
            run(c.leaves + (c.back - c.leaves) * 0.25f);
            // Stopping proves something only if the value is away from its source at this point.
            // The text colour gets here after about 0.21 s, and the sprite after 0.5 s, inside its
            // swap from 0.4 s to 0.8 s.
            ASSERT_FALSE(near(c.read(o), c.source));
            // The value has to return in either state, so putting it back must not wait for game
            // time to pass.
            Time::setTimeScale(paused ? 0.0f : 1.0f);
            animator.StopAnimation();
            EXPECT_FALSE(animator.Animating());
            idle(1);
            EXPECT_TRUE(near(c.read(o), c.source));
            // And it stays there.
            Time::setTimeScale(1.0f);
            run(c.cycle);
            EXPECT_TRUE(near(c.read(o), c.source));
            o.destroy();
            idle(1);
        }
    }
}

TEST_F(LoopingAnimatorTimingTest, WhilePausedItFreezesUnlessItAnimatesOnPause)
{
    for (const bool onPause : {false, true}) {
        // Copied, because cases() returns a temporary vector that is gone after this line.
        const Case c = cases().front();
        SCOPED_TRACE(onPause ? "animateOnPause" : "game time");
        SceneObject& o = subject();
        LoopingAnimator& animator = c.make(o, {.animateOnPause = onPause});
        Time::setTimeScale(0.0f);
        animator.StartAnimation();
        // 0.4 s is the peak time of this row: red if it runs on pause, still white if not. Another
        // 0.4 s of game time then brings the first back to white and the second to red.
        run(0.4f);
        EXPECT_EQ(near(c.read(o), c.peak), onPause);
        EXPECT_EQ(near(c.read(o), c.source), !onPause);
        // Game time moves it on from where it stood.
        Time::setTimeScale(1.0f);
        run(0.4f);
        EXPECT_EQ(near(c.read(o), c.peak), !onPause);
        o.destroy();
        idle(1);
    }
}

TEST_F(LoopingAnimatorTimingTest, AStartDelayComesBeforeTheFirstCycleOnly)
{
    const Case c = cases().front();
    SceneObject& o = subject();
    o.addComponent<Text>();
    UITextColorAnimator::SceneSettings settings;
    // With 0.5 s in front, the expected times are 0.517 s for the first change, 0.9 s for the peak
    // and 2.317 s for the second cycle, which would be 2.817 s if the delay were repeated.
    settings.animation.startDelay = 0.5f;
    o.addComponent<UITextColorAnimator>(settings).StartAnimation();
    const Timing t = measure(c, o, 0.5f + c.cycle + 0.5f);
    EXPECT_NEAR(t.leaves, 0.5f + c.leaves, Frame * 1.01f);
    EXPECT_NEAR(t.peakTime, 0.5f + c.peakTime, Frame * 1.01f);
    // The second cycle 1.8 s after the first, without the delay again.
    EXPECT_NEAR(t.again, 0.5f + c.cycle, Frame * 1.01f);
}

TEST_F(LoopingAnimatorTest, StartingTwiceKeepsOneCycleAndStoppingWhatNeverStartedChangesNothing)
{
    SceneObject& o = subject();
    Text& label = o.addComponent<Text>();
    UITextColorAnimator& animator = o.addComponent<UITextColorAnimator>();
    // Black is set after the animator is attached, so a stop that wrote back an earlier colour
    // would show.
    label.setColor(Color::black());
    animator.StopAnimation();
    idle(1);
    EXPECT_EQ(label.color(), Color::black());
    EXPECT_FALSE(animator.Animating());

    label.setColor(Color::white());
    animator.StartAnimation();
    run(0.3f);
    // If this began a new cycle, the label would be only 0.1 s into it after the next run; red,
    // the peak at 0.4 s, shows that the first one went on.
    animator.StartAnimation();
    run(0.1f);
    EXPECT_EQ(label.color(), ColorExtension::Red);
}

TEST_F(LoopingAnimatorTest, AnimateOnStartBeginsWithTheFirstFrame)
{
    SceneObject& o = subject();
    Text& label = o.addComponent<Text>();
    UITextColorAnimator::SceneSettings settings;
    settings.animation.loop.animateOnStart = true;
    UITextColorAnimator& animator = o.addComponent<UITextColorAnimator>(settings);
    EXPECT_FALSE(animator.Animating());
    run(0.4f + Frame);
    EXPECT_TRUE(animator.Animating());
    EXPECT_NE(label.color(), Color::white());
}

// Deactivating the object ends its routine; the animator stops with it, back at the source, and
// starts again when asked.
TEST_F(LoopingAnimatorTest, ADeactivatedObjectStopsItsAnimatorCleanly)
{
    SceneObject& o = subject();
    Text& label = o.addComponent<Text>();
    UITextColorAnimator& animator = o.addComponent<UITextColorAnimator>();
    animator.StartAnimation();
    run(0.2f);
    o.setActive(false);
    idle(1);
    EXPECT_FALSE(animator.Animating());
    EXPECT_EQ(label.color(), Color::white());
    o.setActive(true);
    animator.StartAnimation();
    EXPECT_TRUE(animator.Animating());
    // Red after 0.4 s means a whole new cycle, not the remainder of the one cut off at 0.2 s.
    run(0.4f);
    EXPECT_EQ(label.color(), ColorExtension::Red);
}

TEST_F(LoopingAnimatorTest, AnAnimatorWithNothingToAnimateStaysIdle)
{
    SceneObject& o = subject();
    UITextColorAnimator& animator = o.addComponent<UITextColorAnimator>();
    animator.StartAnimation();
    EXPECT_FALSE(animator.Animating());
}

// Waypoints with pauses of 0.5 s and 0 s and moves of 1 s and 2 s: a walk of 3.5 s.
class WaypointAnimatorTest : public LoopingAnimatorTest {
protected:
    // Lets one test drive both waypoint animators: make attaches one, and position reads what it
    // moves, anchored or world, as a Vector2.
    struct Walker {
        std::function<LoopingAnimator&(SceneObject&, LoopingAnimator::Loop)> make;
        std::function<Vector2(SceneObject&)> position;
    };
    static constexpr Vector2 First{100.0f, 0.0f};
    static constexpr Vector2 Second{100.0f, 300.0f};

    // Makes the same two points twice, as UI rects and as plain transforms. The lambdas refer to
    // the scene's objects and not to locals, so the walkers may be used after the return, as long
    // as the waypoints exist.
    std::vector<Walker> walkers()
    {
        RectTransform& a = makeRect("Waypoint A", {10.0f, 10.0f}, First);
        RectTransform& b = makeRect("Waypoint B", {10.0f, 10.0f}, Second);
        SceneObject& points = engine.scene().createObject("Points");
        SceneObject& pa = engine.scene().createObject("Point A", &points.transform());
        pa.transform().setLocalPosition({First.x, First.y, 0.0f});
        SceneObject& pb = engine.scene().createObject("Point B", &points.transform());
        pb.transform().setLocalPosition({Second.x, Second.y, 0.0f});
        return {
            {[&a, &b](SceneObject& o, LoopingAnimator::Loop loop) -> LoopingAnimator& {
                 // Each entry is target, pause before the move, move time and ease: wait 0.5 s,
                 // take 1 s to the first point, then without a pause 2 s to the second.
                 return o.addComponent<UIRectAnchoredPositionAnimator>(UIRectAnchoredPositionAnimator::SceneSettings{
                     {{&a, 0.5f, 1.0f, Ease::Linear}, {&b, 0.0f, 2.0f, Ease::Linear}}, loop});
             },
             [](SceneObject& o) { return o.getComponent<RectTransform>()->anchoredPosition(); }},
            {[&pa, &pb](SceneObject& o, LoopingAnimator::Loop loop) -> LoopingAnimator& {
                 return o.addComponent<TransformWorldPositionAnimator>(TransformWorldPositionAnimator::SceneSettings{
                     {{&pa.transform(), 0.5f, 1.0f, Ease::Linear}, {&pb.transform(), 0.0f, 2.0f, Ease::Linear}}, loop});
             },
             [](SceneObject& o) {
                 const Vector3 p = o.transform().position();
                 return Vector2{p.x, p.y};
             }},
        };
    }
    SceneObject& walker()
    {
        SceneObject& o = engine.scene().createObject("Walker");
        o.addComponent<RectTransform>().setSizeDelta({10.0f, 10.0f});
        return o;
    }
    // Half a unit is less than one frame of the second move, 300 units in 2 s or 2.5 a frame, so
    // being a frame off shows there.
    static void expectAt(Vector2 actual, Vector2 expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 0.5f);
        EXPECT_NEAR(actual.y, expected.y, 0.5f);
    }
};

TEST_F(WaypointAnimatorTest, AWalkPausesAndMovesAsEachWaypointSaysAndEndsOnTheFirst)
{
    const std::vector<Walker> list = walkers();
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "UIRectAnchoredPositionAnimator" : "TransformWorldPositionAnimator");
        SceneObject& o = walker();
        const Vector2 start = list[i].position(o);
        LoopingAnimator& animator = list[i].make(o, {.repeat = false});
        animator.StartAnimation();
        run(0.5f);
        expectAt(list[i].position(o), start);
        run(0.5f);
        expectAt(list[i].position(o), (start + First) * 0.5f);
        run(0.5f);
        expectAt(list[i].position(o), First);
        // Stops one frame short of 3.5 s, to catch the walk still running.
        run(2.0f - Frame);
        EXPECT_TRUE(animator.Animating());
        // The walk is over at 3.5 s: without repeat it jumps back to the first waypoint.
        run(2.0f * Frame);
        EXPECT_FALSE(animator.Animating());
        expectAt(list[i].position(o), First);
        o.destroy();
        idle(1);
    }
}

TEST_F(WaypointAnimatorTest, ARepeatedWalkStartsOverAfterItsLength)
{
    SceneObject& o = walker();
    const Walker w = walkers().front();
    LoopingAnimator& animator = w.make(o, {});
    animator.StartAnimation();
    // With repeat on there is no jump at the end of a walk: the walker is still on the second
    // point at 3.5 s, and the next walk moves from there.
    run(3.5f);
    expectAt(w.position(o), Second);
    // The second walk pauses at the last point, then heads for the first again.
    run(0.5f);
    expectAt(w.position(o), Second);
    run(1.0f);
    expectAt(w.position(o), First);
}

}  // namespace
