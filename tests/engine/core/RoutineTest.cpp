/*
 * Runs coroutines and delayed calls through the engine's frame loop and checks when they resume,
 * stop and get cleared away. A Runner component on one scene object supplies most of them:
 * starting a routine runs it at once up to its first wait, and frames() resumes it when that wait
 * is over. What happened is read from the runner's log and counter, from isRunning() on a handle
 * and from the scheduler's runningCount(). The harder tests stop, remove or throw from inside a
 * routine, a delayed call or the destructor of a routine's local.
 */
#include "EngineFixture.h"

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Owns the routines under test; each routine appends to `log` as it passes its steps.
class Runner : public Component {
public:
    std::vector<std::string> log;
    int counter = 0;
    bool flag = false;

    Routine scaledWait(float s)
    {
        log.push_back("start");
        co_await WaitForSeconds{s};
        log.push_back("done");
    }
    Routine realtimeWait(float s)
    {
        co_await WaitForSecondsRealtime{s};
        log.push_back("done");
    }
    Routine untilFlag()
    {
        // The condition reads the member through this each time it is asked, so a test can change
        // the flag while the routine waits.
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("flag");
    }
    Routine child()
    {
        log.push_back("child start");
        co_await NextFrame{};
        co_await NextFrame{};
        log.push_back("child end");
    }
    Routine parent()
    {
        log.push_back("parent start");
        // The child runs up to its own first wait inside this step, with no frame in between.
        co_await child();
        log.push_back("parent end");
    }
    Routine countForever()
    {
        for (;;) {
            ++counter;
            co_await NextFrame{};
        }
    }
    void delayed() { log.push_back("invoked"); }
    void failing() { throw std::runtime_error("delayed call failed"); }
    void rearmed()
    {
        log.push_back("invoked");
        // The log doubles as the call count: after the first and second call it holds one and two
        // lines and the call is armed again; the third leaves three lines and ends the chain.
        if (log.size() < 3)
            invoke(&Runner::rearmed, 0.1f);
    }
};

// Stops a routine when it goes out of scope: a local of a routine frame that is destroyed.
struct StopOnExit {
    Component& owner;
    RoutineHandle& target;
    ~StopOnExit() { owner.stopRoutine(target); }
};

class RoutineTest : public EngineTest {
protected:
    SceneObject& object = engine.scene().createObject("o");
    Runner& runner = object.addComponent<Runner>();
};

TEST_F(RoutineTest, WaitsUnderTimeScaleZero)
{
    struct Case {
        bool realtime;
        bool doneWhilePaused;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.realtime);
        runner.log.clear();
        Time::setTimeScale(0.0f);
        runner.startRoutine(c.realtime ? runner.realtimeWait(0.5f) : runner.scaledWait(0.5f));
        // Sixty frames are one second of real time, twice the wait, while scaled time stands
        // still. Only the real-time wait can end here.
        frames(60);
        EXPECT_EQ(!runner.log.empty() && runner.log.back() == "done", c.doneWhilePaused);
        Time::setTimeScale(1.0f);
        // 31 frames of 1/60 s come to about 0.517 s, one frame more than the half second needs, so
        // rounding in the sum cannot hold the wait back.
        frames(31);
        EXPECT_EQ(runner.log.back(), "done");
    }
}

TEST_F(RoutineTest, ScaledWaitCountsFromTheNextFrame)
{
    RoutineHandle h = runner.startRoutine(runner.scaledWait(0.5f));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"start"}));  // ran at once up to its first wait
    // Steps of 0.125 s are exact in binary: three give 0.375 s and the fourth exactly 0.5 s, so
    // the frame on which the wait ends is certain.
    frames(3, 0.125f);
    EXPECT_TRUE(engine.routines().isRunning(h));
    frames(1, 0.125f);
    EXPECT_EQ(runner.log.back(), "done");
    EXPECT_FALSE(engine.routines().isRunning(h));
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFirstFrameTheConditionHolds)
{
    runner.flag = true;  // already true: still waits for the next frame
    runner.startRoutine(runner.untilFlag());
    EXPECT_TRUE(runner.log.empty());
    frames(1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"flag"}));

    runner.flag = false;
    runner.startRoutine(runner.untilFlag());
    frames(10);
    EXPECT_EQ(runner.log.size(), 1u);
    runner.flag = true;
    frames(1);
    EXPECT_EQ(runner.log.size(), 2u);
}

TEST_F(RoutineTest, AwaitedRoutineRunsAsAChildAndTheParentResumesAfterIt)
{
    runner.startRoutine(runner.parent());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"parent start", "child start"}));
    // These two frames pass the child's two waits. The parent does not go on in the frame in which
    // its child ends but in the next, the third.
    frames(2);
    EXPECT_EQ(runner.log.back(), "child end");
    frames(1);
    EXPECT_EQ(runner.log.back(), "parent end");
}

TEST_F(RoutineTest, StoppingAParentStopsItsChild)
{
    RoutineHandle h = runner.startRoutine(runner.parent());
    runner.stopRoutine(h);
    // Stopping takes the handle by reference and clears it, so the caller is not left with a
    // handle to an ended routine.
    EXPECT_FALSE(h.valid());
    frames(5);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleEndsOnlyThatRoutine)
{
    RoutineHandle counting = runner.startRoutine(runner.countForever());
    RoutineHandle waiting = runner.startRoutine(runner.scaledWait(100.0f));
    frames(3);
    runner.stopRoutine(counting);
    const int counted = runner.counter;
    frames(3);
    EXPECT_EQ(runner.counter, counted);
    EXPECT_TRUE(engine.routines().isRunning(waiting));
    runner.stopRoutine(counting);  // stopping a stopped routine is harmless
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutines)
{
    // The child object hangs under the one that is switched off, so its routine must end although
    // its own active flag was not touched.
    SceneObject& child = engine.scene().createObject("child", &object.transform());
    Runner& inner = child.addComponent<Runner>();
    inner.startRoutine(inner.countForever());
    runner.startRoutine(runner.countForever());
    frames(2);
    object.setActive(false);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
    object.setActive(true);
    frames(2);
    // One count at the start and one in each of two frames make 3. The two frames after
    // reactivation add nothing: an ended routine is not taken up again.
    EXPECT_EQ(inner.counter, 3);
    // An inactive object starts none.
    object.setActive(false);
    EXPECT_FALSE(runner.startRoutine(runner.countForever()).valid());
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutines)
{
    runner.startRoutine(runner.countForever());
    object.destroy();
    frames(2);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DelayedInvokeRunsOnScaledTimeUnlessCancelled)
{
    runner.invoke(&Runner::delayed, 0.5f);
    Time::setTimeScale(0.0f);
    // Sixty steps of 0.125 s are 7.5 s of unscaled time, far past the delay, yet scaled time has
    // not moved.
    frames(60, 0.125f);
    EXPECT_TRUE(runner.log.empty());
    Time::setTimeScale(1.0f);
    frames(3, 0.125f);
    EXPECT_TRUE(runner.log.empty());
    frames(1, 0.125f);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"invoked"}));

    runner.invoke(&Runner::delayed, 0.1f);
    runner.cancelInvoke();
    // Thirty frames are half a second, well past the 0.1 s at which the cancelled call was due.
    frames(30);
    EXPECT_EQ(runner.log.size(), 1u);
}

TEST_F(RoutineTest, InvokeOfADestroyedComponentNeverRuns)
{
    runner.invoke(&Runner::delayed, 0.1f);
    object.destroy();
    frames(30);  // a call would touch freed memory; the sanitizer build catches it
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayRemoveAnotherComponentThatRunsRoutines)
{
    // The removed component's routines end with it; deactivating an object afterwards in the
    // same pass must not look at the freed component.
    class Remover : public Component {
    public:
        Component* victim = nullptr;
        SceneObject* toDeactivate = nullptr;
        Routine removeThenDeactivate()
        {
            co_await NextFrame{};
            victim->sceneObject().destroyComponent(*victim);
            toDeactivate->setActive(false);
        }
    };
    SceneObject& other = engine.scene().createObject("other");
    Runner& victim = other.addComponent<Runner>();
    victim.startRoutine(victim.countForever());
    Remover& remover = object.addComponent<Remover>();
    remover.victim = &victim;
    // This is the remover's own object, so its routine is ended by a call made from inside that
    // same routine, while its body is still running.
    remover.toDeactivate = &object;
    remover.startRoutine(remover.removeThenDeactivate());
    frames(2);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
    EXPECT_EQ(other.getComponent<Runner>(), nullptr);
}

TEST_F(RoutineTest, AFrameThatStopsAnotherRoutineAsItIsDestroyedLeavesTheRestRunning)
{
    // Destroying a stopped routine's frame runs its locals' destructors, which may stop routines in
    // turn; the routines around it keep their places. Both ways a frame goes: stopped by its handle
    // outside the frame loop, or swept after it finished during a frame.
    for (const bool finishes : {false, true}) {
        SCOPED_TRACE(finishes);
        // The target starts ahead of the others and the guarded routine sits between two waiting
        // ones. Taking out both therefore moves entries on either side of a surviving one, and a
        // removal that loses its place would show.
        RoutineHandle target = runner.startRoutine(runner.countForever());
        RoutineHandle before = runner.startRoutine(runner.scaledWait(100.0f));
        auto guarded = [](Runner& r, RoutineHandle& t, bool ends) -> Routine {
            StopOnExit guard{r, t};
            co_await NextFrame{};
            // With ends set, the routine passes one wait and finishes within a frame; otherwise it
            // waits on until it is stopped from outside.
            while (!ends)
                co_await NextFrame{};
        };
        RoutineHandle guarding = runner.startRoutine(guarded(runner, target, finishes));
        RoutineHandle after = runner.startRoutine(runner.scaledWait(100.0f));
        if (!finishes)
            runner.stopRoutine(guarding);
        frames(2);
        EXPECT_FALSE(engine.routines().isRunning(guarding));
        EXPECT_FALSE(engine.routines().isRunning(target));
        EXPECT_TRUE(engine.routines().isRunning(before));
        EXPECT_TRUE(engine.routines().isRunning(after));
        EXPECT_EQ(engine.routines().runningCount(), 2u);
        // The handles belong to this round of the loop, so the two waiting routines are ended
        // before the next round counts what is running.
        runner.stopAllRoutines();
    }
}

TEST_F(RoutineTest, StoppingAParentFromItsChildsFirstStepStopsTheChild)
{
    RoutineHandle parentHandle;
    auto child = [](Runner& r, RoutineHandle& parent) -> Routine {
        // The child goes on to its first wait even though its parent is gone, which is why the
        // counter reaches 1; after that it must not be resumed.
        r.stopRoutine(parent);  // before the parent's wait on this child is complete
        for (;;) {
            ++r.counter;
            co_await NextFrame{};
        }
    };
    auto parent = [&](Runner& r) -> Routine {
        // This wait lets startRoutine() return and parentHandle be assigned before the child runs.
        // Without it the child would find an empty handle and stop nothing.
        co_await NextFrame{};
        co_await child(r, parentHandle);
        r.log.push_back("parent end");
    };
    parentHandle = runner.startRoutine(parent(runner));
    frames(5);
    EXPECT_EQ(runner.counter, 1);
    EXPECT_TRUE(runner.log.empty());
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ManyRoutinesStopAndRestartWithoutLosingTrack)
{
    // Lookups by handle stay right while routines end and start among hundreds of others.
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 300; ++i)
        handles.push_back(runner.startRoutine(i % 3 == 0 ? runner.parent() : runner.countForever()));
    for (int i = 0; i < 300; i += 2)
        runner.stopRoutine(handles[static_cast<size_t>(i)]);
    // A parent needs two frames for its child's waits and a third to resume. Of the 150 routines
    // at odd places, 50 are parents and finish here, which leaves 100 counters.
    frames(3);  // the parents of odd places finish
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(engine.routines().isRunning(handles[static_cast<size_t>(i)]), i % 2 == 1 && i % 3 != 0);
    }
    EXPECT_EQ(engine.routines().runningCount(), 100u);
    handles.push_back(runner.startRoutine(runner.countForever()));
    EXPECT_TRUE(engine.routines().isRunning(handles.back()));
    // An id beyond the newest handle's must not be matched to a neighbouring routine.
    EXPECT_FALSE(engine.routines().isRunning(RoutineHandle{handles.back().id + 1}));
}

TEST_F(RoutineTest, DelayedCallMayScheduleTheNextOne)
{
    runner.invoke(&Runner::rearmed, 0.1f);
    // Three calls 0.1 s apart take about 0.3 s of this half second, so a fourth would have had
    // time to show.
    frames(30);
    EXPECT_EQ(runner.log, (std::vector<std::string>(3, "invoked")));
}

TEST_F(RoutineTest, AFailingDelayedCallOrWaitConditionIsLoggedAndTheFrameGoesOn)
{
    // Whatever fails, the other calls of the frame fire, the failing routine ends, and stopped
    // routines are still cleared away afterwards.
    struct Case {
        const char* name;
        bool condition;
        const char* logged;
    };
    for (const Case c : {Case{"delayed call", false, "Exception: delayed call failed"},
                         Case{"wait condition", true, "Exception: condition failed"}}) {
        SCOPED_TRACE(c.name);
        Log::reset();
        runner.log.clear();
        RoutineHandle failing;
        if (c.condition)
            failing = runner.startRoutine([]() -> Routine {
                // The return type is spelled out because a body that only throws would be deduced
                // as void, which is no condition.
                co_await WaitUntil{[]() -> bool { throw std::runtime_error("condition failed"); }};
            }());
        else
            runner.invoke(&Runner::failing, 0.05f);
        // Armed after the failing call with the same delay, so it shows that the frame goes on
        // past the exception.
        runner.invoke(&Runner::delayed, 0.05f);
        frames(5);
        EXPECT_EQ(runner.log, (std::vector<std::string>{"invoked"}));
        EXPECT_FALSE(engine.routines().isRunning(failing));
        ASSERT_FALSE(Log::recentLines().empty());
        // The log was reset at the top of the round, so its front line is the first thing this
        // failure wrote.
        EXPECT_EQ(Log::recentLines().front(), c.logged);

        // A stopped frame still goes at once: its guard stops the target.
        RoutineHandle target = runner.startRoutine(runner.countForever());
        auto guarding = [](Runner& r, RoutineHandle& t) -> Routine {
            StopOnExit guard{r, t};
            for (;;)
                co_await NextFrame{};
        };
        RoutineHandle guarded = runner.startRoutine(guarding(runner, target));
        // The guard exists because the routine already ran up to its first wait. No frame is
        // stepped before the checks, so the frame must be destroyed within this call.
        runner.stopRoutine(guarded);
        EXPECT_FALSE(engine.routines().isRunning(target));
        EXPECT_EQ(engine.routines().runningCount(), 0u);
    }
}

TEST_F(RoutineTest, ADelayedCallMayRemoveAComponentWhoseCallIsDueInTheSameFrame)
{
    // The removed component's call must not run: it would reach freed memory.
    class Remover : public Component {
    public:
        Component* victim = nullptr;
        void removeVictim() { victim->sceneObject().destroyComponent(*victim); }
    };
    Remover& remover = object.addComponent<Remover>();
    Runner& victim = engine.scene().createObject("victim").addComponent<Runner>();
    remover.victim = &victim;
    // The three calls fall due in the same frame. The first removes the second's component, and
    // the third shows that the rest of the pass still runs.
    remover.invoke(&Remover::removeVictim, 0.1f);
    victim.invoke(&Runner::delayed, 0.1f);
    runner.invoke(&Runner::delayed, 0.1f);
    frames(10);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"invoked"}));
    EXPECT_EQ(engine.scene().find("victim")->getComponent<Runner>(), nullptr);
}

}  // namespace
