/*
 * Puts the tweens that derived animators hand over onto a cycle's sequence, each with the
 * configured ease.
 */
#include "game/ui/animators/EasedAnimator.h"

EasedAnimator::EasedAnimator(const Settings& settings)
    : LoopingAnimator(settings.loop),
      _ease(settings.ease),
      _startDelay(settings.startDelay),
      _duration(settings.duration),
      _nextAnimationDelay(settings.nextAnimationDelay)
{
}

void EasedAnimator::AppendThereAndBack(Sequence& sequence, Tween there, Tween back) const
{
    // Appended steps run one after the other: with the default 0.4 duration, back starts at 0.4
    // and ends at 0.8 seconds.
    sequence.append(there.setEase(_ease)).append(back.setEase(_ease));
}

void EasedAnimator::AppendJump(Sequence& sequence, Tween toSource) const
{
    sequence.append(toSource.setEase(_ease));
}

void EasedAnimator::AppendPunch(Sequence& sequence, Transform& transform, Vector3 punch, int vibrato,
                                float elasticity) const
{
    sequence.append(Tween::punchScale(transform, punch, _duration, vibrato, elasticity).setEase(_ease));
}
