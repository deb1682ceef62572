/*
 * Tests how a Sequence places tweens, pauses, callbacks and other sequences on one timeline and
 * plays them. Steps record their name and the time in a shared event list, so one comparison
 * checks both order and timing. Time advances in steps of 1/64 second, which lets the chosen
 * durations fall exactly on frames. The later tests cover what interrupts a timeline: kill,
 * complete, pausing, a destroyed target and a callback that ends its own sequence.
 */
#include "TweenFixture.h"

#include "engine/core/Time.h"

#include <string>
#include <vector>

namespace {

class SequenceTest : public TweenTest {
protected:
    // Records "name@seconds" when called, seconds since the test began.
    std::function<void()> mark(std::string name)
    {
        // The time is read when the callback runs, not when mark() is called. The lambda keeps its
        // own copy of the name but reaches the list through the fixture.
        return [this, name] { events.push_back(name + "@" + std::to_string(Time::time())); };
    }
    // Formats the time with std::to_string just as mark() does, so the strings match only if the
    // times agree to six decimals.
    static std::string at(const char* name, double s) { return std::string(name) + "@" + std::to_string(s); }

    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackPlaceSteps)
{
    Property a, b, c, d;
    Sequence s = Sequence::create()
                     .append(tweenOf(a, 1.0f, 1.0f).onComplete(mark("A")))      // 0 .. 1
                     .join(tweenOf(b, 1.0f, 0.5f).onComplete(mark("B")))        // 0 .. 0.5
                     .appendInterval(0.5f)                                      // 1 .. 1.5
                     .appendCallback(mark("call"))                              // 1.5
                     .insert(0.25f, tweenOf(c, 1.0f, 0.25f).onComplete(mark("C")))  // 0.25 .. 0.5
                     .append(tweenOf(d, 1.0f, 1.0f).setDelay(0.25f).onComplete(mark("D")))  // 1.5 .. 2.75
                     .onComplete(mark("seq"));
    // The joined and inserted steps end before the timeline does and do not lengthen it: 1 + 0.5 +
    // 0.25 of delay + 1 = 2.75.
    EXPECT_FLOAT_EQ(s.duration(), 2.75f);
    seconds(1.625f);
    EXPECT_EQ(d.writes, 0);  // still in its own delay
    seconds(0.625f);
    // At 2.25 seconds, d is 0.5 into its run, which began at 1.75 after its delay.
    EXPECT_NEAR(d.value, 0.5f, 1e-4f);
    seconds(1.0f);
    // B and C end at the same moment; B was placed first and also starts first, so it reports
    // first.
    const std::vector<std::string> expected = {at("B", 0.5), at("C", 0.5), at("A", 1.0), at("call", 1.5), at("D", 2.75),
                                               at("seq", 2.75)};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(tweens.playingCount(), 0u);
}

TEST_F(SequenceTest, LaterStepStartsFromWhereTheEarlierOneEnded)
{
    SceneObject& player = engine.scene().createObject("player");
    Sequence::create()
        .append(Tween::scale(player.transform(), {0, 0, 1}, 0.0f))
        .append(Tween::scale(player.transform(), {0.75f, 0.75f, 1}, 1.0f).setEase(Ease::Linear));
    // A frame of no time is enough to finish a step of zero length.
    frames(1, 0.0f);
    EXPECT_FLOAT_EQ(player.transform().localScale().x, 0.0f);
    seconds(0.5f);
    // Halfway from 0 to 0.75. The second tween must read its start value when its turn comes; read
    // while the sequence was built, it would miss the 0 set by the first step.
    EXPECT_NEAR(player.transform().localScale().x, 0.375f, 1e-4f);
    EXPECT_FLOAT_EQ(player.transform().localScale().z, 1.0f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(player.transform().localScale().y, 0.75f);
}

TEST_F(SequenceTest, SequenceEaseShapesTheWholeTimeline)
{
    Property p;
    Sequence::create()
        .append(tweenOf(p, 1.0f, 1.0f))
        .append(tweenOf(p, 3.0f, 1.0f))
        .setEase(Ease::InQuad);
    seconds(1.0f);  // timeline position 2 * (0.5)^2 = 0.5
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
    seconds(0.5f);  // 2 * 0.75^2 = 1.125: the second step is an eighth in
    // The second step runs from 1 to 3, so an eighth of it gives 1 + 2 * 0.125 = 1.25.
    EXPECT_NEAR(p.value, 1.25f, 1e-4f);
}

TEST_F(SequenceTest, KillStopsEveryStepAndNoCallbackRuns)
{
    Property a, b;
    Sequence s = Sequence::create()
                     .append(tweenOf(a, 1.0f, 1.0f).onComplete(mark("A")))
                     .appendCallback(mark("call"))
                     .append(tweenOf(b, 1.0f, 1.0f))
                     .onComplete(mark("seq"));
    seconds(0.5f);
    s.kill();
    // Long enough for the whole timeline to have ended, so a step that survived the kill would
    // show.
    seconds(3.0f);
    EXPECT_TRUE(events.empty());
    // The value stays where the kill caught it, neither reset nor finished.
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    EXPECT_EQ(b.writes, 0);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SequenceTest, CompleteRunsTheRestInOrder)
{
    Property a, b;
    Sequence s = Sequence::create()
                     .append(tweenOf(a, 1.0f, 1.0f).onComplete(mark("A")))
                     .appendCallback(mark("call"))
                     .append(tweenOf(b, 2.0f, 1.0f).onComplete(mark("B")))
                     .onComplete(mark("seq"));
    seconds(0.5f);
    s.complete();
    // No frame runs inside complete(), so every callback carries the time 0.5, yet they still come
    // in timeline order.
    EXPECT_EQ(events, (std::vector<std::string>{at("A", 0.5), at("call", 0.5), at("B", 0.5), at("seq", 0.5)}));
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 2.0f);
}

TEST_F(SequenceTest, UnscaledSequencePlaysWhilePausedAndScaledOneFreezes)
{
    Time::setTimeScale(0.0f);
    Property a, b;
    Sequence paused = Sequence::create().append(tweenOf(a, 1.0f, 0.5f)).appendCallback(mark("scaled"));
    // Only the sequence is set to unscaled time, and that has to cover the steps inside it.
    Sequence::create().append(tweenOf(b, 1.0f, 0.5f)).appendCallback(mark("unscaled")).setUnscaled();
    seconds(1.0f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    // The mark shows 0.0 because Time::time() is scaled time, which stands still here.
    EXPECT_EQ(events, (std::vector<std::string>{at("unscaled", 0.0)}));
    EXPECT_TRUE(paused.isPlaying());
}

TEST_F(SequenceTest, DelayHoldsTheWholeTimeline)
{
    Property p;
    Sequence::create().append(tweenOf(p, 1.0f, 0.5f)).setDelay(0.5f);
    seconds(0.375f);
    EXPECT_EQ(p.writes, 0);
    // 0.75 seconds in all, less the delay of 0.5, puts the tween at 0.25 of its 0.5 seconds.
    seconds(0.375f);
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, StepOfADestroyedObjectDropsOutAndTheRestPlays)
{
    SceneObject& gone = engine.scene().createObject("gone");
    Property p;
    // setTarget() ties the step to the object although it writes to p, which stays alive and so
    // can count any late writes.
    Sequence s = Sequence::create()
                     .append(tweenOf(p, 1.0f, 1.0f).setTarget(gone).onComplete(mark("gone")))
                     .appendCallback(mark("call"))
                     .onComplete(mark("seq"));
    seconds(0.25f);
    gone.destroy();
    frames(1, Step);  // freed at the end of this frame
    const int writes = p.writes;
    seconds(1.0f);
    EXPECT_EQ(p.writes, writes);
    // The dropped step keeps its second on the timeline, so the callback still comes at 1.0, and
    // its own completion callback does not run.
    EXPECT_EQ(events, (std::vector<std::string>{at("call", 1.0), at("seq", 1.0)}));
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SequenceTest, SequencesNest)
{
    Property a, b;
    Sequence inner = Sequence::create().append(tweenOf(a, 1.0f, 0.5f)).appendCallback(mark("inner"));
    Sequence outer = Sequence::create().appendInterval(0.25f).append(inner).append(tweenOf(b, 1.0f, 0.25f)).onComplete(mark("outer"));
    // 0.25 of interval, 0.5 for the inner sequence and 0.25 for the last tween.
    EXPECT_FLOAT_EQ(outer.duration(), 1.0f);
    seconds(0.5f);
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    seconds(0.5f);
    // The inner callback sits at 0.5 on its own timeline, which starts at 0.25 on the outer one.
    EXPECT_EQ(events, (std::vector<std::string>{at("inner", 0.75), at("outer", 1.0)}));
    EXPECT_FLOAT_EQ(b.value, 1.0f);
}

TEST_F(SequenceTest, StartedTweenCannotJoinASequence)
{
    Property p;
    Tween running = tweenOf(p, 1.0f, 1.0f);
    seconds(0.25f);
    Sequence s = Sequence::create().append(running);
    // The running tween is turned away, so the sequence stays empty.
    EXPECT_FLOAT_EQ(s.duration(), 0.0f);
    seconds(0.75f);
    EXPECT_FLOAT_EQ(p.value, 1.0f);  // it played on by itself
}

TEST_F(SequenceTest, StoppingRebuildsReuseRecords)
{
    // Animators kill and rebuild their sequence every cycle; the pool must not grow with them.
    Property p;
    Sequence s;
    for (int i = 0; i < 1000; ++i) {
        // In the first round s is still an empty handle, so kill() has to accept one.
        s.kill();
        s = Sequence::create().append(tweenOf(p, 1.0f, 0.5f)).append(tweenOf(p, 0.0f, 0.5f)).setUnscaled();
        frames(1, Step);
    }
    // The sequence counts as one; its two steps are not counted separately.
    EXPECT_EQ(tweens.playingCount(), 1u);
    // Each round uses a sequence and two tweens, so without reuse the slots would climb to about
    // 3000.
    EXPECT_LT(s.id().slot, 16u);
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsTheRest)
{
    for (const bool byComplete : {false, true}) {
        SCOPED_TRACE(byComplete);
        events.clear();
        Property later;
        // Declared before it is built because the callback captures it by reference and needs the
        // finished handle when it runs.
        Sequence s;
        s = Sequence::create()
                .appendInterval(0.25f)
                .appendCallback([&] {
                    events.push_back("kill");
                    s.kill();
                })
                .appendCallback(mark("after"))
                .append(tweenOf(later, 1.0f, 0.5f))
                .onComplete(mark("seq"));
        // Covers both ways to reach the callback: inside the complete() call, and during an
        // ordinary frame. Either way the steps behind it must not run.
        if (byComplete)
            s.complete();
        seconds(1.0f);
        EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
        EXPECT_EQ(later.writes, 0);
        EXPECT_FALSE(s.isPlaying());
    }
}

}  // namespace
