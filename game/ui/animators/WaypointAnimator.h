#pragma once

#include "engine/tween/Ease.h"
#include "game/ui/animators/LoopingAnimator.h"

#include <span>

// One stop of a walk: the object marking the point, a pause before the move to it, and the move's
// length and curve.
template <class Marker> struct AnimatorWaypoint {
    const Marker* Position = nullptr;
    float DelayUntilStart = 0.0f;
    float Duration = 1.0f;
    Ease EaseType = Ease::Linear;
};

// The walking members: each cycle visits the waypoints in order, pausing and moving as each one
// says, and lasts as long as all of them together. There is no start delay (the first waypoint's
// pause serves), and a stop jumps back to the first waypoint with its curve, so a walk that is not
// repeated ends where it began.
template <class Marker> class WaypointAnimator : public LoopingAnimator {
public:
    using Waypoint = AnimatorWaypoint<Marker>;

protected:
    using LoopingAnimator::LoopingAnimator;

    // The member's waypoint array.
    virtual std::span<const Waypoint> Waypoints() const = 0;
    // The step that moves the object to a waypoint's point.
    virtual Tween MoveTo(const Marker& point, float duration) const = 0;

    // Every waypoint needs its marker.
    bool HasWaypoints() const
    {
        const std::span<const Waypoint> waypoints = Waypoints();
        for (const Waypoint& waypoint : waypoints)
            if (!waypoint.Position)
                return false;
        return !waypoints.empty();
    }

    void AppendCycle(Sequence& sequence) override
    {
        for (const Waypoint& waypoint : Waypoints())
            sequence.appendInterval(waypoint.DelayUntilStart)
                .append(MoveTo(*waypoint.Position, waypoint.Duration).setEase(waypoint.EaseType));
    }

    float CycleWait() const override
    {
        float length = 0.0f;
        for (const Waypoint& waypoint : Waypoints())
            length += waypoint.DelayUntilStart + waypoint.Duration;
        return length;
    }

    void AppendReset(Sequence& sequence) override
    {
        const Waypoint& first = Waypoints().front();
        sequence.append(MoveTo(*first.Position, 0.0f).setEase(first.EaseType));
    }
};
