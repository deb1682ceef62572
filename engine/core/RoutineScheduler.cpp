#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

RoutineScheduler::RoutineScheduler()
{
    _entries.reserve(256);
    _invokes.reserve(64);
    _current = this;
}

RoutineScheduler::~RoutineScheduler()
{
    clear();
    if (_current == this)
        _current = nullptr;
}

void RoutineScheduler::clear()
{
    for (Entry& e : _entries)
        if (e.handle)
            e.handle.destroy();
    _entries.clear();
    _invokes.clear();
}

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id)
{
    for (Entry& e : _entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) const
{
    for (const Entry& e : _entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine)
{
    Routine::Handle h = routine.release();
    if (!h)
        return {};
    const std::uint64_t id = _nextId++;
    _entries.push_back({id, h, &owner, 0, false});
    resume(_entries.back());
    return isRunning({id}) ? RoutineHandle{id} : RoutineHandle{};
}

std::uint64_t RoutineScheduler::startChild(Routine::Handle parent, Routine::Handle child)
{
    Component* owner = nullptr;
    std::uint64_t parentId = 0;
    for (const Entry& e : _entries)
        if (e.handle == parent) {
            owner = e.owner;
            parentId = e.id;
        }
    beginWait(parent, RoutineWait::Kind::Child);
    const std::uint64_t id = _nextId++;
    _entries.push_back({id, child, owner, parentId, false});
    resume(_entries.back());
    return id;
}

void RoutineScheduler::beginWait(Routine::Handle h, RoutineWait::Kind kind, float seconds)
{
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.remaining = seconds;
    w.sinceFrame = Time::frameCount();
}

void RoutineScheduler::kill(std::uint64_t id)
{
    Entry* e = find(id);
    if (!e || e->dead)
        return;
    e->dead = true;
    // A stopped routine takes the child it waits on with it.
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].parent == id)
            kill(_entries[i].id);
}

void RoutineScheduler::stop(RoutineHandle handle)
{
    kill(handle.id);
    if (!_advancing)
        sweep();
}

void RoutineScheduler::stopAllOf(const Component& owner)
{
    // The owner may be on its way out (its destructor calls this): forget it, so a later pass over
    // the entries before the sweep never reaches the freed component.
    for (Entry& e : _entries)
        if (e.owner == &owner) {
            e.dead = true;
            e.owner = nullptr;
        }
    if (!_advancing)
        sweep();
}

void RoutineScheduler::stopAllOn(const SceneObject& object)
{
    for (Entry& e : _entries)
        if (e.owner && &e.owner->sceneObject() == &object)
            e.dead = true;
    if (!_advancing)
        sweep();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const
{
    const Entry* e = find(handle.id);
    return e && !e->dead;
}

size_t RoutineScheduler::runningCount() const
{
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.dead; }));
}

bool RoutineScheduler::waitIsOver(Entry& e)
{
    RoutineWait& w = e.handle.promise().wait;
    if (w.sinceFrame >= Time::frameCount())
        return false;
    switch (w.kind) {
    case RoutineWait::Kind::Frame:
        return true;
    case RoutineWait::Kind::ScaledSeconds:
        w.remaining -= Time::deltaTime();
        return w.remaining <= 0.0f;
    case RoutineWait::Kind::RealSeconds:
        w.remaining -= Time::unscaledDeltaTime();
        return w.remaining <= 0.0f;
    case RoutineWait::Kind::Until:
        return w.condition && w.condition();
    case RoutineWait::Kind::Child:
        return !isRunning({w.child});
    }
    return true;
}

void RoutineScheduler::resume(Entry& entry)
{
    const std::uint64_t id = entry.id;
    Routine::Handle h = entry.handle;
    ++_advancing;
    h.resume();
    --_advancing;
    // Resuming may have started routines and grown the list, so look the entry up again.
    Entry* e = find(id);
    if (h.done()) {
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                Log::exception(ex.what());
            } catch (...) {
                Log::exception("unknown exception in a routine");
            }
        }
        e->dead = true;
    }
}

void RoutineScheduler::advance()
{
    ++_advancing;
    // Routines started while advancing already ran up to their first wait; they are looked at next frame.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].dead || !waitIsOver(_entries[i]))
            continue;
        resume(_entries[i]);
    }
    fireInvokes();
    --_advancing;
    sweep();
}

void RoutineScheduler::sweep()
{
    if (_advancing)
        return;
    size_t kept = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].dead)
            _entries[i].handle.destroy();
        else
            _entries[kept++] = _entries[i];
    }
    _entries.resize(kept);
}

void RoutineScheduler::scheduleInvoke(Component& owner, std::function<void()> call, float delaySeconds)
{
    _invokes.push_back({&owner, std::move(call), delaySeconds, Time::frameCount()});
}

void RoutineScheduler::cancelInvokesOf(const Component& owner)
{
    for (Invoke& inv : _invokes)
        if (inv.owner == &owner)
            inv.owner = nullptr;
}

void RoutineScheduler::fireInvokes()
{
    const size_t count = _invokes.size();
    for (size_t i = 0; i < count; ++i) {
        if (!_invokes[i].owner || _invokes[i].sinceFrame >= Time::frameCount())
            continue;
        _invokes[i].remaining -= Time::deltaTime();
        if (_invokes[i].remaining > 0.0f)
            continue;
        _invokes[i].owner = nullptr;
        auto call = std::move(_invokes[i].call);
        call();
    }
    std::erase_if(_invokes, [](const Invoke& inv) { return inv.owner == nullptr; });
}
