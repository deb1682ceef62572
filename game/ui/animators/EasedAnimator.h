#pragma once

#include "engine/tween/Ease.h"
#include "game/ui/animators/LoopingAnimator.h"

// The common shape of the looping animators: each cycle takes the property to the animation value
// and back over _duration each with _ease, after a start delay, and rests _nextAnimationDelay
// between cycles. Members with other steps (a punch, a double pulse, a sprite swap) change the
// cycle and its wait.
class EasedAnimator : public LoopingAnimator {
public:
    // Scene data every eased member has; the defaults are the components' own.
    struct Settings {
        Ease ease = Ease::OutSine;
        float startDelay = 0.0f;
        float duration = 0.4f;
        float nextAnimationDelay = 1.0f;
        Loop loop;
    };

protected:
    explicit EasedAnimator(const Settings& settings);

    float StartDelay() const override { return _startDelay; }
    // Out and back, then the rest.
    float CycleWait() const override { return 2.0f * _duration + _nextAnimationDelay; }
    // A punch, a moment for it to settle, then the rest.
    float PunchCycleWait() const { return _duration + SettleTime + _nextAnimationDelay; }
    static constexpr float SettleTime = 0.05f;

    // Out to the animation value and back to the source, each step with the ease.
    void AppendThereAndBack(Sequence& sequence, Tween there, Tween back) const;
    template <auto Get, auto Set, class Target, class Value>
    void AppendThereAndBack(Sequence& sequence, Target& target, Value animation, Value source) const
    {
        AppendThereAndBack(sequence, Step<Get, Set>(target, animation, _duration),
                           Step<Get, Set>(target, source, _duration));
    }
    // One punch of the transform's scale over the duration, with the ease.
    void AppendPunch(Sequence& sequence, Transform& transform, Vector3 punch, int vibrato, float elasticity) const;
    // The step back to the source value, with the ease; the template makes it a zero-length one.
    void AppendJump(Sequence& sequence, Tween toSource) const;
    template <auto Get, auto Set, class Target, class Value>
    void AppendJump(Sequence& sequence, Target& target, Value source) const
    {
        AppendJump(sequence, Step<Get, Set>(target, source, 0.0f));
    }

    Ease _ease;
    float _startDelay;
    float _duration;
    float _nextAnimationDelay;
};
