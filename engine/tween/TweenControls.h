#pragma once

#include "engine/tween/TweenManager.h"

#include <functional>

// What Tween and Sequence handles share. A handle names one pooled record by id; once the record
// has finished or been killed every call on the handle is a no-op and isPlaying() is false, so a
// handle is safe to keep in a field. Setters return the handle for chaining.
template <class Self> class TweenControls {
public:
    Self& setEase(Ease ease)
    {
        if (TweenRecord* r = record())
            r->ease = ease;
        return self();
    }
    // Waits this long (on the tween's own clock) before taking its start value and moving.
    Self& setDelay(float seconds)
    {
        if (TweenRecord* r = record())
            r->delay = seconds > 0.0f ? seconds : 0.0f;
        return self();
    }
    // Unscaled time keeps playing while the game is paused (time scale 0). Inside a sequence only
    // the sequence's own setting counts.
    Self& setUnscaled(bool unscaled = true)
    {
        if (TweenRecord* r = record())
            r->unscaled = unscaled;
        return self();
    }
    // Binds the tween to an object: it dies (untouched, no callback) when the object is freed,
    // and Tween::killTweensOf finds it.
    Self& setTarget(SceneObject& target)
    {
        if (TweenRecord* r = record())
            r->target = &target;
        return self();
    }
    // Runs once when the end is reached (or complete() is called); not when killed.
    Self& onComplete(std::function<void()> callback)
    {
        if (TweenRecord* r = record())
            r->onComplete = std::move(callback);
        return self();
    }

    // Stops where it is: no jump to the end, no callback.
    void kill() const
    {
        if (TweenManager* m = TweenManager::current())
            m->kill(_id);
    }
    // Jumps to the end value, fires the callback and ends.
    void complete() const
    {
        if (TweenManager* m = TweenManager::current())
            m->complete(_id);
    }
    // From creation (delay included) until it ends or is killed.
    bool isPlaying() const { return record() != nullptr; }
    // Length without the delay; for a sequence, its whole timeline.
    float duration() const
    {
        const TweenRecord* r = record();
        return r ? r->duration : 0.0f;
    }
    TweenId id() const { return _id; }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : _id(id) {}
    TweenRecord* record() const
    {
        TweenManager* m = TweenManager::current();
        return m ? m->find(_id) : nullptr;
    }
    Self& self() { return static_cast<Self&>(*this); }

    TweenId _id;
};
