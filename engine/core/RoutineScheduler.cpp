#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace {

void reportError(Routine::Handle h)
{
    if (!h.promise().error)
        return;
    try {
        std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
        Log::exception(ex.what());
    } catch (...) {
        Log::exception("unknown exception in a routine");
    }
}

}  // namespace

RoutineScheduler::RoutineScheduler()
{
    _entries.reserve(256);
    _doomed.reserve(256);
    _invokes.reserve(64);
    _due.reserve(64);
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
        markDead(e);
    _invokes.clear();
    sweep();
}

const RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) const
{
    const auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                                     [](const Entry& e, std::uint64_t wanted) { return e.id < wanted; });
    return it != _entries.end() && it->id == id ? &*it : nullptr;
}

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id)
{
    return const_cast<Entry*>(std::as_const(*this).find(id));
}

std::uint64_t RoutineScheduler::add(Routine::Handle handle, Component* owner)
{
    const std::uint64_t id = _nextId++;
    handle.promise().id = id;
    _entries.push_back({id, handle, owner, owner ? &owner->sceneObject() : nullptr, false});
    return id;
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine)
{
    Routine::Handle h = routine.release();
    if (!h)
        return {};
    const RoutineHandle handle{add(h, &owner)};
    resume(handle.id);
    return isRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::startChild(Routine::Handle parent, Routine::Handle child)
{
    const Entry* p = find(parent.promise().id);
    beginWait(parent, RoutineWait::Kind::Child);
    // Known before the child's first step, so a stop of the parent from there takes the child along.
    const std::uint64_t id = add(child, p ? p->owner : nullptr);
    parent.promise().wait.child = id;
    resume(id);
}

void RoutineScheduler::beginWait(Routine::Handle h, RoutineWait::Kind kind, float seconds)
{
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.remaining = seconds;
    w.sinceFrame = Time::frameCount();
}

void RoutineScheduler::markDead(Entry& e)
{
    if (e.dead)
        return;
    e.dead = true;
    ++_deadCount;
    _doomed.push_back(e.handle);
}

void RoutineScheduler::kill(std::uint64_t id)
{
    // A stopped routine takes the child it waits on with it, and that child its own.
    for (Entry* e = find(id); e && !e->dead;) {
        markDead(*e);
        const RoutineWait& w = e->handle.promise().wait;
        e = w.kind == RoutineWait::Kind::Child ? find(w.child) : nullptr;
    }
}

void RoutineScheduler::stop(RoutineHandle handle)
{
    kill(handle.id);
    sweep();
}

void RoutineScheduler::stopAllOf(const Component& owner)
{
    // The owner may be on its way out (its destructor calls this): forget it, so a later pass over
    // the entries before the entry is compacted away never reaches the freed component.
    for (Entry& e : _entries)
        if (e.owner == &owner) {
            markDead(e);
            e.owner = nullptr;
        }
    sweep();
}

void RoutineScheduler::stopAllOn(const SceneObject& object)
{
    for (Entry& e : _entries)
        if (e.object == &object)
            markDead(e);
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

bool RoutineScheduler::conditionHolds(Entry& e)
{
    // A condition that throws ends its routine, as an exception inside the routine would.
    const std::function<bool()>& condition = e.handle.promise().wait.condition;
    try {
        return condition && condition();
    } catch (const std::exception& ex) {
        Log::exception(ex.what());
    } catch (...) {
        Log::exception("unknown exception in a routine's wait condition");
    }
    markDead(e);
    return false;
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
        return conditionHolds(e);
    case RoutineWait::Kind::Child:
        return !isRunning({w.child});
    }
    return true;
}

void RoutineScheduler::resume(std::uint64_t id)
{
    Routine::Handle h = find(id)->handle;
    {
        BusyScope busy(_busy);
        h.resume();
    }
    // Resuming may have started routines and grown the list, so look the entry up again.
    if (h.done()) {
        reportError(h);
        markDead(*find(id));
    }
}

void RoutineScheduler::advance()
{
    {
        BusyScope busy(_busy);
        // Routines started while advancing already ran up to their first wait; they are looked at next frame.
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i)
            if (!_entries[i].dead && waitIsOver(_entries[i]))
                resume(_entries[i].id);
        fireInvokes();
    }
    sweep();
    compact();
}

void RoutineScheduler::sweep()
{
    if (_busy)
        return;
    // Destroying a frame runs the destructors of its locals, which may stop more routines: they join the list.
    BusyScope busy(_busy);
    for (size_t i = 0; i < _doomed.size(); ++i) {
        const Routine::Handle h = _doomed[i];
        h.destroy();
    }
    _doomed.clear();
    // Dead entries stay in place until the end of a frame, or until they are half of the list.
    if (_deadCount * 2 > _entries.size())
        compact();
}

void RoutineScheduler::compact()
{
    if (_deadCount == 0)
        return;
    std::erase_if(_entries, [](const Entry& e) { return e.dead; });
    _deadCount = 0;
}

void RoutineScheduler::scheduleInvoke(Component& owner, Method method, float delaySeconds)
{
    _invokes.push_back({&owner, method, delaySeconds, Time::frameCount()});
}

void RoutineScheduler::cancelInvokesOf(const Component& owner)
{
    for (std::vector<Invoke>* list : {&_invokes, &_due})
        for (Invoke& inv : *list)
            if (inv.owner == &owner)
                inv.owner = nullptr;
}

void RoutineScheduler::fireInvokes()
{
    // The due calls leave the list before any of them runs, so the calls they schedule (which wait
    // for the next frame) take the places they left; a call cancelled by an earlier one is skipped.
    for (Invoke& inv : _invokes) {
        if (!inv.owner || inv.sinceFrame >= Time::frameCount())
            continue;
        inv.remaining -= Time::deltaTime();
        if (inv.remaining > 0.0f)
            continue;
        _due.push_back(inv);
        inv.owner = nullptr;
    }
    std::erase_if(_invokes, [](const Invoke& inv) { return inv.owner == nullptr; });
    for (size_t i = 0; i < _due.size(); ++i)
        if (Component* owner = _due[i].owner) {
            const Method method = _due[i].method;
            guarded([owner, method] { (owner->*method)(); });
        }
    _due.clear();
}
