#pragma once

#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <vector>

class SceneObject;

// Names one pooled record: its slot and the serial of the life it had when the handle was made.
// A serial is never reused, so a handle to a finished tween can never reach a newer one in its slot.
struct TweenId {
    std::uint32_t slot = 0;
    std::uint64_t serial = 0;
};

// One tween, callback or sequence in the TweenManager's pool. Records are recycled, never freed
// while the manager lives, so the std::function members keep no heap once their captures are small.
// Game code holds Tween and Sequence handles instead of records.
struct TweenRecord {
    enum class Kind { Value, Angle, Punch, Shake, Callback, Sequence };
    using Getter = std::function<void(TweenValue&)>;
    using Setter = std::function<void(const TweenValue&)>;

    // A child of a sequence and where on the sequence's timeline it begins.
    struct Placement {
        TweenId child;
        float start;
    };

    // Life.
    std::uint64_t serial = 0;  // 0: the slot is free or the record has died
    Kind kind = Kind::Value;
    bool nested = false;       // owned by a sequence, which moves it along its timeline
    bool fresh = false;        // made during the tween pass: joins that pass without taking time

    // Timing.
    float duration = 0.0f;
    float delay = 0.0f;
    double elapsed = 0.0;      // since creation, delay included
    Ease ease = DefaultTweenEase;
    bool unscaled = false;
    int loops = 1;             // -1: forever
    bool yoyo = false;
    bool started = false;      // the delay is over and the start value was taken
    bool completionFired = false;
    float lastProgress = -1.0f;
    SceneObject* target = nullptr;
    std::function<void()> onComplete;

    // The animated property.
    Getter get;
    Setter set;
    TweenValue from;
    TweenValue to;             // end value; the punch vector for Punch
    int vibrato = 10;
    float elasticity = 1.0f;
    float strength = 1.0f;
    float randomness = 90.0f;

    // A shake draws its key offsets as it goes, so it needs no buffer of them.
    TweenValue shakeApplied;   // the offset now added to the property
    Vector2 shakePrevious;
    Vector2 shakeNext;
    float shakeAngle = 0.0f;
    float shakeLastProgress = 0.0f;
    int shakeKey = 0;

    // A sequence's children and its timeline bookkeeping.
    std::vector<Placement> children;
    float lastStart = 0.0f;    // where the last appended or inserted child began (join uses it)

    // Delay and duration: the time this record takes on a parent's timeline.
    float span() const { return delay + duration; }
    // Back to a blank record of this kind, keeping the children buffer's capacity.
    void reset(Kind newKind);
    // Takes the start value from the property.
    void capture();
    // Writes the property for eased progress (0 start, 1 end).
    void apply(float eased);

private:
    Vector2 shakeOffset(float progress);
    Vector2 shakeKeyOffset(int key, int keyCount);
};
