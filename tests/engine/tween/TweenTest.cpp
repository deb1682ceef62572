/*
 * Plays tweens over local variables in a stepped engine and checks the values their setters write,
 * when callbacks run and when handles go dead. The usual course is to build a tween, advance the
 * clock with seconds() or frames(), then compare with a value worked out by hand. Getters and
 * setters hold pointers or references to those locals, so no frame may run once a local is gone
 * while its tween still plays. One test does without the fixture, and so without a manager.
 */
#include "TweenFixture.h"

#include "engine/core/Time.h"

#include <cmath>

namespace {

TEST_F(TweenTest, PropertyMovesFromItsStartToTheEndAndCompletesOnce)
{
    Property p{2.0f};
    int completed = 0;
    Tween t = tweenOf(p, 10.0f, 1.0f).onComplete([&] { ++completed; });
    EXPECT_TRUE(t.isPlaying());
    // 32 frames of 1/64 s, half the duration: 2 + (10 - 2) * 0.5 = 6.
    seconds(0.5f);
    EXPECT_NEAR(p.value, 6.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(p.value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isPlaying());
    seconds(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.playingCount(), 0u);
}

TEST_F(TweenTest, EveryValueTypeInterpolates)
{
    Vector2 v2{0, 0};
    Vector3 v3{0, 0, 0};
    Color c = Color::black();
    Tween::to([&] { return v2; }, [&](Vector2 v) { v2 = v; }, {4, -2}, 1.0f).setEase(Ease::Linear);
    Tween::to([&] { return v3; }, [&](Vector3 v) { v3 = v; }, {2, 4, 6}, 1.0f).setEase(Ease::Linear);
    // Alpha runs down from 1 to 0 while the other channels rise, so a quarter of the way c.g is
    // 0.25 and c.a is 0.75.
    Tween::to([&] { return c; }, [&](Color v) { c = v; }, Color::white().withAlpha(0.0f), 1.0f).setEase(Ease::Linear);
    seconds(0.25f);
    EXPECT_NEAR(v2.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v2.y, -0.5f, 1e-5f);
    EXPECT_NEAR(v3.z, 1.5f, 1e-5f);
    EXPECT_NEAR(c.g, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.75f, 1e-5f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad)
{
    Property p;
    Property* q = &p;
    // No setEase here. Out-quad gives 1 - 0.75 * 0.75 = 0.4375 at a quarter, well apart from the
    // 0.25 of a linear tween.
    Tween::to([q] { return q->value; }, [q](float v) { q->value = v; }, 1.0f, 1.0f);
    seconds(0.25f);
    EXPECT_NEAR(p.value, evaluateEase(DefaultTweenEase, 0.25f), 1e-5f);
    EXPECT_EQ(DefaultTweenEase, Ease::OutQuad);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds)
{
    Property p{0.0f};
    tweenOf(p, 10.0f, 1.0f).setDelay(0.5f);
    seconds(0.25f);
    EXPECT_EQ(p.writes, 0);
    p.value = 6.0f;  // moved by someone else during the delay
    // The last quarter second of delay, then half the tween: from 6 to 10 that is 8. A start value
    // taken at creation would give 5 instead.
    seconds(0.25f + 0.5f);
    EXPECT_NEAR(p.value, 8.0f, 1e-4f);
}

// Starts a zero-length tween in its tick and looks in lateTick, like a "set at once" step
// followed by reading the value in the same frame.
class StartsAtOnce : public Component {
public:
    // Must be set before the first frame, as both tick and lateTick read through it.
    float* value = nullptr;
    float seenLate = -1.0f;
    void tick() override
    {
        if (_started)
            return;
        // tick comes round again in later frames; the flag keeps it to a single tween.
        _started = true;
        float* v = value;
        Tween::to([v] { return *v; }, [v](float x) { *v = x; }, 7.0f, 0.0f);
    }
    void lateTick() override { seenLate = *value; }

private:
    bool _started = false;
};

TEST_F(TweenTest, ZeroLengthTweenLandsInTheFrameItStarts)
{
    float value = 1.0f;
    auto& c = engine.scene().createObject("o").addComponent<StartsAtOnce>();
    c.value = &value;
    // One frame has to be enough: tick starts the tween, the manager lands it, and lateTick then
    // reads 7 rather than the 1 it began with.
    frames(1);
    EXPECT_FLOAT_EQ(c.seenLate, 7.0f);
}

TEST_F(TweenTest, UnscaledTweensPlayWhilePausedAndScaledOnesFreeze)
{
    struct Case {
        bool unscaled;
        float expected;
    };
    for (const Case c : {Case{true, 10.0f}, Case{false, 0.0f}}) {
        SCOPED_TRACE(c.unscaled);
        Time::setTimeScale(0.0f);
        Property p;
        Tween t = tweenOf(p, 10.0f, 0.5f).setUnscaled(c.unscaled);
        // Twice the duration. The unscaled tween is over by now, while the scaled one has seen no
        // time pass and still stands at 0.
        seconds(1.0f);
        EXPECT_FLOAT_EQ(p.value, c.expected);
        EXPECT_EQ(t.isPlaying(), !c.unscaled);
        // The time scale is shared by the whole engine, so it is put back. The frozen tween then
        // runs out before p leaves scope.
        Time::setTimeScale(1.0f);
        seconds(1.0f);
        EXPECT_FLOAT_EQ(p.value, 10.0f);
    }
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutTheCallback)
{
    Property p;
    bool completed = false;
    Tween t = tweenOf(p, 10.0f, 1.0f).onComplete([&] { completed = true; });
    seconds(0.5f);
    t.kill();
    EXPECT_FALSE(t.isPlaying());
    seconds(1.0f);
    EXPECT_NEAR(p.value, 5.0f, 1e-4f);
    EXPECT_FALSE(completed);
    t.kill();      // a dead handle does nothing
    t.complete();
    EXPECT_FALSE(completed);
    EXPECT_NEAR(p.value, 5.0f, 1e-4f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresTheCallback)
{
    Property p;
    int completed = 0;
    // The delay is still running when complete() is called, so the jump to the end must work for a
    // tween that has not begun to move.
    Tween t = tweenOf(p, 10.0f, 1.0f).setDelay(2.0f).onComplete([&] { ++completed; });
    seconds(0.25f);
    t.complete();
    EXPECT_FLOAT_EQ(p.value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isPlaying());
    // Covers the whole delay and duration, so a tween that was still scheduled would fire a second
    // time here.
    seconds(3.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, AnOldHandleNeverReachesTheTweenThatReusedItsRecord)
{
    Property a, b;
    Tween old = tweenOf(a, 1.0f, 0.25f);
    seconds(0.5f);
    ASSERT_FALSE(old.isPlaying());
    Tween fresh = tweenOf(b, 1.0f, 1.0f);
    // With equal slots, the slot alone cannot tell the two tweens apart; the old handle must be
    // refused by something else in its id.
    EXPECT_EQ(fresh.id().slot, old.id().slot);  // the pool handed the record out again
    old.kill();
    EXPECT_TRUE(fresh.isPlaying());
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsWithoutTouchingIt)
{
    SceneObject& o = engine.scene().createObject("o");
    Property p;
    bool completed = false;
    tweenOf(p, 10.0f, 1.0f).setTarget(o).onComplete([&] { completed = true; });
    // No setTarget here: the helper ties the tween to the transform's object by itself.
    Tween move = Tween::moveLocal(o.transform(), {5, 0, 0}, 1.0f);
    seconds(0.25f);
    o.destroy();
    frames(1, Step);  // freed at the end of this frame
    // Counted only after the freeing frame, since the tween may still write up to that point.
    const int writes = p.writes;
    seconds(1.5f);
    EXPECT_EQ(p.writes, writes);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(move.isPlaying());
    EXPECT_EQ(tweens.playingCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfTouchesOnlyThatTarget)
{
    SceneObject& a = engine.scene().createObject("a");
    SceneObject& b = engine.scene().createObject("b");
    Tween a1 = Tween::scale(a.transform(), {2, 2, 1}, 1.0f);
    Tween a2 = Tween::rotate(a.transform(), 90.0f, 1.0f);
    Tween b1 = Tween::scale(b.transform(), {2, 2, 1}, 1.0f);
    // Returns how many tweens it ended, here the scale and the rotation of a.
    EXPECT_EQ(Tween::killTweensOf(a), 2);
    EXPECT_FALSE(a1.isPlaying());
    EXPECT_FALSE(a2.isPlaying());
    EXPECT_TRUE(b1.isPlaying());
}

TEST_F(TweenTest, TransformHelpers)
{
    SceneObject& parent = engine.scene().createObject("parent");
    parent.transform().setLocalPosition({10, 0, 0});
    SceneObject& o = engine.scene().createObject("o", &parent.transform());
    o.transform().setLocalRotation(350.0f);
    // The target is a world position. With the parent at x = 10 it is (0, 4, 0) locally, so
    // halfway y is 2 and local x stays 0.
    Tween::move(o.transform(), {10, 4, 0}, 1.0f).setEase(Ease::Linear);
    Tween::scale(o.transform(), {3, 3, 1}, 1.0f).setEase(Ease::Linear);
    Tween::rotate(o.transform(), 10.0f, 1.0f).setEase(Ease::Linear);  // the short way: up through 360
    seconds(0.5f);
    EXPECT_NEAR(o.transform().position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(o.transform().localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(o.transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(o.transform().localScale().z, 1.0f, 1e-4f);
    // Compared modulo 360, so that readings of 0 and 360 both pass. Halfway from 350 to 370 is
    // 360.
    EXPECT_NEAR(std::fmod(o.transform().rotation() + 360.0f, 360.0f), 0.0f, 1e-3f);
    seconds(0.5f);
    EXPECT_NEAR(std::fmod(o.transform().rotation() + 360.0f, 360.0f), 10.0f, 1e-3f);
    Tween::moveLocal(o.transform(), {1, 1, 0}, 0.0f);
    frames(1);
    EXPECT_NEAR(o.transform().position().x, 11.0f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLast)
{
    struct Case {
        Tween::LoopType type;
        int loops;
        // A quarter into the second pass: Restart is at 2.5 again, Yoyo is on its way back at 10 -
        // 2.5 = 7.5.
        float atOneAndAQuarter;
        // Yoyo ends where its last pass leads: at the end value after an odd count, back at the
        // start after an even one.
        float atEnd;
    };
    const Case cases[] = {
        {Tween::LoopType::Restart, 3, 2.5f, 10.0f},
        {Tween::LoopType::Yoyo, 3, 7.5f, 10.0f},
        {Tween::LoopType::Yoyo, 2, 7.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        Property p;
        int completed = 0;
        tweenOf(p, 10.0f, 1.0f).setLoops(c.loops, c.type).onComplete([&] { ++completed; });
        seconds(1.25f);
        EXPECT_NEAR(p.value, c.atOneAndAQuarter, 1e-4f);
        seconds(static_cast<float>(c.loops) - 1.25f);
        EXPECT_NEAR(p.value, c.atEnd, 1e-4f);
        EXPECT_EQ(completed, 1);
        seconds(1.0f);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsPlayOnUntilKilled)
{
    Property p;
    Tween t = tweenOf(p, 1.0f, 0.5f).setLoops(-1);
    // 40.5 passes of half a second. Halfway through a pass the value is 0.5 in either direction.
    seconds(20.25f);
    EXPECT_TRUE(t.isPlaying());
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, DelayedCallRunsOnItsClock)
{
    int calls = 0;
    Tween::delayedCall(0.5f, [&] { ++calls; });
    seconds(0.25f);
    EXPECT_EQ(calls, 0);
    seconds(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CallbackCanChainTheNextTween)
{
    Property p;
    // The callback adds a tween while the manager is in the middle of its pass, so the pass must
    // cope with new entries.
    tweenOf(p, 1.0f, 0.25f).onComplete([&] { tweenOf(p, 0.0f, 0.0f); });
    seconds(0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.0f);  // the chained zero-length tween landed in the same pass
    EXPECT_EQ(tweens.playingCount(), 0u);
}

TEST(TweenWithoutManagerTest, FactoriesHandBackInertHandles)
{
    float value = 0.0f;
    bool called = false;
    Tween t = Tween::to([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).onComplete([&] { called = true; });
    EXPECT_FALSE(t.isPlaying());
    // On an inert handle this neither writes the end value nor fires the callback.
    t.complete();
    t.kill();
    Sequence s = Sequence::create().append(t).appendCallback([&] { called = true; });
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(called);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, SetterOrCallbackMayEndItsOwnTween)
{
    Property p, next;
    // Declared ahead of the tween so that the setter can capture it by reference; it is assigned
    // before the first frame calls the setter.
    Tween self;
    Property* q = &p;
    self = Tween::to([q] { return q->value; },
                     [&](float v) {
                         // Written before the kill, so p keeps the 0.5 at which the tween ends
                         // itself.
                         q->value = v;
                         if (v >= 0.5f)
                             self.kill();
                     },
                     1.0f, 1.0f)
               .setEase(Ease::Linear);
    seconds(1.0f);
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
    EXPECT_FALSE(self.isPlaying());

    Tween chained = tweenOf(p, 2.0f, 1.0f).onComplete([&] { tweenOf(next, 1.0f, 0.25f); });
    // Fires the callback outside the manager's pass; the tween it starts on next plays from the
    // following frames.
    chained.complete();
    EXPECT_FLOAT_EQ(p.value, 2.0f);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(next.value, 1.0f);
}

}  // namespace
