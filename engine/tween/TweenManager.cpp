/*
 * Advances pooled tween records once a frame and settles how each one ends. afterRoutines() feeds
 * time to advance(), which finds the point within the current loop and has seek() write the value,
 * or calls finish() once the time is used up; for a sequence, seek() recurses into its children.
 * Ending has two stages: die() zeroes the serial, so handles and _playing entries stop matching at
 * once, and release() returns the slot to _free. While _busy is above zero the second stage waits,
 * because setters and callbacks run in the middle of these calls and may end or create records.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace {

// Accumulated frame times land a hair short of a duration they should meet.
constexpr double TimeEpsilon = 1e-6;
constexpr std::size_t InitialRecords = 256;

}  // namespace

TweenManager::TweenManager()
{
    _records.reserve(InitialRecords);
    _free.reserve(InitialRecords);
    _playing.reserve(InitialRecords);
    _releaseLater.reserve(InitialRecords);
    for (std::size_t i = 0; i < InitialRecords; ++i) {
        _records.push_back(std::make_unique<TweenRecord>());
        _records.back()->children.reserve(8);
        _free.push_back(static_cast<std::uint32_t>(InitialRecords - 1 - i));
    }
    _current = this;
}

TweenManager::~TweenManager()
{
    if (Engine* engine = Engine::instance())
        engine->removeModule(*this);
    // A manager created later may have become the current one; its pointer is then left alone.
    if (_current == this)
        _current = nullptr;
}

TweenId TweenManager::create(TweenRecord::Kind kind)
{
    std::uint32_t slot;
    if (_free.empty()) {
        slot = static_cast<std::uint32_t>(_records.size());
        _records.push_back(std::make_unique<TweenRecord>());
        _records.back()->children.reserve(8);
    } else {
        slot = _free.back();
        _free.pop_back();
    }
    TweenRecord& r = record(slot);
    r.reset(kind);
    r.serial = _nextSerial++;
    r.fresh = _updating;
    // The entry stays even if place() later nests the record; the pass skips it and drops it at
    // the end.
    _playing.push_back({slot, r.serial});
    return {slot, r.serial};
}

TweenRecord* TweenManager::find(TweenId id) const
{
    // Dead slots hold serial 0, so without this check a default handle would match a dead slot 0.
    if (id.serial == 0 || id.slot >= _records.size())
        return nullptr;
    TweenRecord& r = record(id.slot);
    return r.serial == id.serial ? &r : nullptr;
}

void TweenManager::kill(TweenId id)
{
    if (find(id))
        die(id.slot);
}

void TweenManager::complete(TweenId id)
{
    TweenRecord* r = find(id);
    if (!r || r->nested)
        return;
    // complete() may be called from a callback during the pass; counting lets only the outermost
    // call release records.
    ++_busy;
    finish(id.slot);
    endBusy();
}

void TweenManager::endBusy()
{
    if (--_busy > 0)
        return;
    for (std::uint32_t slot : _releaseLater)
        release(slot);
    _releaseLater.clear();
}

bool TweenManager::place(TweenId sequence, TweenId child, float at)
{
    TweenRecord* s = find(sequence);
    TweenRecord* c = find(child);
    // Only whole, unstarted records go in, and only into a sequence not itself nested: that keeps
    // the timelines a tree and each child's span fixed.
    if (!s || !c || s == c || s->kind != TweenRecord::Kind::Sequence)
        return false;
    if (s->nested || c->nested || c->started) {
        Log::warning("A tween that has started or sits in a sequence, or a nested sequence, cannot take a new place.");
        return false;
    }
    at = std::max(0.0f, at);
    c->nested = true;
    c->loops = 1;
    c->fresh = false;
    s->children.push_back({child, at});
    // A child with delay 0.1 and duration 0.3 placed at 0.4 extends a 0.5 s sequence to 0.8 s.
    s->duration = std::max(s->duration, at + c->span());
    return true;
}

std::size_t TweenManager::playingCount() const
{
    return static_cast<std::size_t>(std::count_if(_playing.begin(), _playing.end(), [this](const Playing& p) {
        const TweenRecord* r = find({p.slot, p.serial});
        return r && !r->nested;
    }));
}

int TweenManager::killTweensOf(const SceneObject& target)
{
    int killed = 0;
    // Scans the pool rather than _playing, which no longer lists nested records after a pass.
    for (std::uint32_t slot = 0; slot < _records.size(); ++slot) {
        TweenRecord& r = record(slot);
        if (r.serial != 0 && r.target == &target) {
            die(slot);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::onObjectDestroyed(SceneObject& object)
{
    killTweensOf(object);
}

void TweenManager::killAll()
{
    for (const Playing& p : _playing)
        if (TweenRecord* r = find({p.slot, p.serial}); r && !r->nested)
            die(p.slot);
}

void TweenManager::afterRoutines()
{
    ++_busy;
    _updating = true;
    // Index loop: callbacks may start tweens, which join this pass.
    for (std::size_t i = 0; i < _playing.size(); ++i) {
        // A copy, since a callback that starts a tween can reallocate _playing.
        const Playing p = _playing[i];
        const TweenRecord* r = find({p.slot, p.serial});
        if (!r || r->nested)
            continue;
        const float dt = r->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        guarded([&] { advance(p.slot, dt); });
    }
    _updating = false;
    std::erase_if(_playing, [this](const Playing& p) {
        const TweenRecord* r = find({p.slot, p.serial});
        return !r || r->nested;
    });
    endBusy();
}

void TweenManager::advance(std::uint32_t slot, float dt)
{
    TweenRecord& r = record(slot);
    if (r.fresh) {
        r.fresh = false;
        dt = 0.0f;
    }
    r.elapsed += dt;
    if (r.loops == 1 || r.kind == TweenRecord::Kind::Sequence) {
        if (r.elapsed >= r.span() - TimeEpsilon)
            finish(slot);
        else
            seek(r, r.elapsed);
        return;
    }
    const double t = r.elapsed - r.delay;
    if (t < 0.0)
        return;
    // With duration 0.5 and t 0.7, cycle is 1 and within is 0.2, which yoyo mirrors to 0.3. A zero
    // duration finishes at once, even with endless loops.
    const double cycle = r.duration > 0.0f ? std::floor(t / r.duration) : 0.0;
    if (r.duration <= 0.0f || (r.loops > 0 && cycle >= r.loops)) {
        finish(slot);
        return;
    }
    double within = t - cycle * r.duration;
    if (r.yoyo && static_cast<long long>(cycle) % 2 == 1)
        within = r.duration - within;
    seek(r, r.delay + within);
}

void TweenManager::seek(TweenRecord& r, double time)
{
    const double t = time - r.delay;
    // Once started, a time before the start goes on and clamps to progress 0, so a sequence whose
    // ease runs backwards returns the child to its start value.
    if (t < 0.0 && !r.started)
        return;  // still in its delay
    if (r.kind == TweenRecord::Kind::Sequence)
        seekSequence(r, t);
    else
        seekTween(r, t);
}

void TweenManager::seekTween(TweenRecord& r, double t)
{
    const float progress =
        r.duration > 0.0f ? static_cast<float>(std::clamp(t / r.duration, 0.0, 1.0)) : (t >= 0.0 ? 1.0f : 0.0f);
    // lastProgress is still -1 at this first seek, so even progress 0 gets written.
    if (!r.started) {
        r.started = true;
        r.capture();
    }
    // A step already at this point writes nothing, so a finished step never overwrites a later one
    // on the same property.
    if (progress == r.lastProgress)
        return;
    r.lastProgress = progress;
    r.apply(evaluateEase(r.ease, progress));
}

void TweenManager::seekSequence(TweenRecord& r, double t)
{
    const std::uint64_t serial = r.serial;
    r.started = true;
    double position = std::clamp(t, 0.0, static_cast<double>(r.duration));
    // Easing bends the whole timeline: an eased value of 0.75 halfway through a 2 s sequence gives
    // position 1.5, so a child placed at 1.2 gets local time 0.3.
    if (r.duration > 0.0f)
        position = evaluateEase(r.ease, static_cast<float>(position / r.duration)) * r.duration;
    for (std::size_t i = 0; i < r.children.size(); ++i) {
        const TweenRecord::Placement p = r.children[i];
        TweenRecord* child = find(p.child);
        if (!child)
            continue;  // killed on its own, e.g. its object went away
        const double local = position - p.start;
        seek(*child, local);
        if (r.serial != serial)
            return;  // a setter ended the sequence
        // Looked up again because a setter may have killed the child. completionFired keeps its
        // callback to one call, although later frames seek past the end again.
        child = find(p.child);
        if (child && !child->completionFired && child->started && local >= child->span() - TimeEpsilon) {
            child->completionFired = true;
            fire(child->onComplete);
            if (r.serial != serial)
                return;
        }
    }
}

void TweenManager::finish(std::uint32_t slot)
{
    TweenRecord& r = record(slot);
    const std::uint64_t serial = r.serial;
    // An even number of yoyo loops finishes on the start value: 2 loops go out and return, 3 end
    // at the far value.
    const bool endsAtStart = r.yoyo && r.loops > 0 && r.loops % 2 == 0;
    seek(r, r.delay + (endsAtStart ? 0.0 : r.duration));
    if (r.serial != serial)
        return;  // a child's callback already ended or completed it
    std::function<void()> callback = std::move(r.onComplete);
    r.onComplete = nullptr;
    // Ended before the callback runs, so inside it the handle no longer plays and killing or
    // completing it does nothing.
    die(slot);
    fire(callback);
}

void TweenManager::die(std::uint32_t slot)
{
    TweenRecord& r = record(slot);
    if (r.serial == 0)
        return;
    r.serial = 0;
    for (const TweenRecord::Placement& p : r.children)
        if (find(p.child))
            die(p.child.slot);
    // The slot must stay taken until then: release() walks children by slot without checking
    // serials, so early reuse would free a newer tween.
    if (r.nested)
        return;  // its sequence releases it
    // While the manager is inside a record (a setter or callback may be running), the record stays
    // as it is until the manager is done.
    if (_busy > 0)
        _releaseLater.push_back(slot);
    else
        release(slot);
}

void TweenManager::release(std::uint32_t slot)
{
    TweenRecord& r = record(slot);
    for (const TweenRecord::Placement& p : r.children)
        release(p.child.slot);
    r.children.clear();
    r.serial = 0;
    r.target = nullptr;
    r.get = nullptr;
    r.set = nullptr;
    r.onComplete = nullptr;
    _free.push_back(slot);
}

void TweenManager::fire(std::function<void()>& callback)
{
    if (!callback)
        return;
    // Moved out first: the callback may end the very record that holds it.
    std::function<void()> call = std::move(callback);
    callback = nullptr;
    guarded(call);
}
