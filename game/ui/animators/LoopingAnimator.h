#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

// What the looping animators share: a decorative animation of one property of the object they sit
// on, between the value it had at creation (the source) and a configured one, played in cycles by
// the Animation() routine. Each cycle is a fresh sequence of the tween engine, which recycles its
// records, so a warm animator allocates nothing. Screens start and stop them; an animator stopped
// from outside, or by the end of its last cycle, puts the property back to its source value.
//
// With animateOnPause the waits and sequences run on real time and play on while the game is
// paused; otherwise they freeze with it.
class LoopingAnimator : public Component {
public:
    // Scene data every member has.
    struct Loop {
        // Read after each cycle's wait: cleared during a cycle, that cycle is the last.
        bool repeat = true;
        bool animateOnStart = false;
        bool animateOnPause = false;
    };

    void onCreate() override;
    void onBegin() override;
    // A deactivated object ends its routines; the animator then stops as if told to, so it can
    // start again and leaves no value half-way.
    void onDeactivate() override;

    // Ignored while animating.
    void StartAnimation();
    // Ignored when never started; otherwise the routine ends and the property goes back to its
    // source.
    void StopAnimation();

    bool Animating() const { return _animating; }
    bool Repeat() const { return _repeat; }
    void SetRepeat(bool repeat) { _repeat = repeat; }

protected:
    explicit LoopingAnimator(const Loop& loop);

    // Takes the target and its source value from the object; false when the object lacks the
    // target.
    virtual bool CaptureSource() = 0;
    virtual float StartDelay() const { return 0.0f; }
    // The steps of one cycle, onto a new sequence.
    virtual void AppendCycle(Sequence& sequence) = 0;
    // How long a cycle waits before the next, and on which clock.
    virtual float CycleWait() const = 0;
    virtual bool CycleWaitOnRealTime() const { return _animateOnPause; }
    // The steps that put the property back to its source value.
    virtual void AppendReset(Sequence& sequence) = 0;

    // A step of a property of the target, through its getter and setter, bound to the target's
    // object: Step<&Text::color, &Text::setColor>(*_text, Color::white(), 0.4f).
    template <auto Get, auto Set, class Target, class Value>
    static Tween Step(Target& target, Value end, float duration)
    {
        Target* t = &target;
        return Tween::to([t] { return (t->*Get)(); }, [t](Value v) { (t->*Set)(v); }, end, duration)
            .setTarget(t->sceneObject());
    }

    bool _repeat;
    bool _animateOnStart;
    bool _animateOnPause;
    bool _animating = false;
    RoutineHandle _animationRoutine;
    Sequence _animationSequence;

private:
    Routine Animation();
    // The old sequence killed and a new one made.
    Sequence& NewSequence(bool unscaled);

    bool _hasTarget = false;
};
