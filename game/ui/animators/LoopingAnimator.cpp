#include "game/ui/animators/LoopingAnimator.h"

#include "engine/core/SceneObject.h"
#include "game/debug/Debug.h"

namespace {

// A wait on game time or on real time, as the animator's setting says.
struct AnimatorWait {
    float seconds;
    bool realTime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const
    {
        if (realTime)
            WaitForSecondsRealtime{seconds}.await_suspend(h);
        else
            WaitForSeconds{seconds}.await_suspend(h);
    }
    void await_resume() const noexcept {}
};

}  // namespace

LoopingAnimator::LoopingAnimator(const Loop& loop)
    : _repeat(loop.repeat), _animateOnStart(loop.animateOnStart), _animateOnPause(loop.animateOnPause)
{
}

void LoopingAnimator::onCreate()
{
    _hasTarget = CaptureSource();
    if (!_hasTarget)
        Debug::LogError("An animator on \"" + sceneObject().name() + "\" finds nothing to animate there.");
}

void LoopingAnimator::onBegin()
{
    if (_animateOnStart)
        StartAnimation();
}

void LoopingAnimator::onDeactivate()
{
    if (_animating)
        StopAnimation();
}

void LoopingAnimator::StartAnimation()
{
    if (_animating || !_hasTarget)
        return;
    _animationRoutine = startRoutine(Animation());
    // An inactive object runs no routine.
    _animating = _animationRoutine.valid();
}

void LoopingAnimator::StopAnimation()
{
    if (!_animationRoutine.valid())
        return;
    RoutineHandle running = _animationRoutine;
    stopRoutine(running);
    _animating = false;
    // On real time whatever the setting, so a step with a length (the sprite's) ends while the game
    // is paused too: a stopped animator never stays half-way.
    AppendReset(NewSequence(true));
}

Routine LoopingAnimator::Animation()
{
    if (StartDelay() > 0.0f)
        co_await AnimatorWait{StartDelay(), _animateOnPause};
    do {
        AppendCycle(NewSequence(_animateOnPause));
        co_await AnimatorWait{CycleWait(), CycleWaitOnRealTime()};
    } while (_repeat);
    StopAnimation();
}

Sequence& LoopingAnimator::NewSequence(bool unscaled)
{
    _animationSequence.kill();
    _animationSequence = Sequence::create();
    _animationSequence.setUnscaled(unscaled).setTarget(sceneObject());
    return _animationSequence;
}
