#pragma once

#include "engine/tween/Tween.h"

#include <functional>

// A handle to a timeline of tweens, callbacks and pauses that plays as one:
//
//   _flash.kill();
//   _flash = Sequence::create()
//       .append(Tween::to(getColor, setColor, highlight, 0.01f))
//       .appendInterval(0.1f)
//       .append(Tween::to(getColor, setColor, normal, 0.4f))
//       .join(Tween::scale(transform(), Vector3::one(), 0.4f))
//       .appendCallback([this] { flashed(); })
//       .setUnscaled();
//
// A child's slot on the timeline is its delay plus its duration; its own ease shapes its slot and
// the sequence's ease (Linear unless set) shapes the whole timeline. Only tweens and sequences that
// have not started go in, each into one sequence; build a sequence fully before nesting it, and nest
// only into a sequence that is not itself inside another. Children end with their sequence: killing
// it kills them, completing it runs every step and callback still ahead in order.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    static Sequence create();

    // After everything on the timeline so far.
    template <class H> Sequence& append(const TweenControls<H>& child) { return put(child.id(), length()); }
    // At the same start as the last appended or inserted child.
    template <class H> Sequence& join(const TweenControls<H>& child) { return put(child.id(), lastStart(), false); }
    // At a time on the timeline.
    template <class H> Sequence& insert(float atTime, const TweenControls<H>& child) { return put(child.id(), atTime); }
    // Lengthens the timeline by a pause.
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float atTime, std::function<void()> callback);

private:
    explicit Sequence(TweenId id) : TweenControls<Sequence>(id) {}
    Sequence& put(TweenId child, float at, bool becomesLast = true);
    float length() const { return duration(); }
    float lastStart() const;
};
