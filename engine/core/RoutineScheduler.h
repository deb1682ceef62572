#pragma once

#include "engine/core/Routine.h"

#include <vector>

class Component;
class SceneObject;

// Runs the routines and delayed calls of all components, once per frame.
class RoutineScheduler {
public:
    // A component method without arguments, called on the component that scheduled it.
    using Method = void (Component::*)();

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler* current() { return _current; }

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAllOf(const Component& owner);
    void stopAllOn(const SceneObject& object);
    bool isRunning(RoutineHandle handle) const;
    size_t runningCount() const;

    void scheduleInvoke(Component& owner, Method method, float delaySeconds);
    void cancelInvokesOf(const Component& owner);

    // Resumes every routine whose wait is over; fires due delayed calls.
    void advance();
    void clear();

    // Used by the awaitables to say what the routine being suspended waits for.
    void beginWait(Routine::Handle h, RoutineWait::Kind kind, float seconds = 0.0f);
    // Runs child up to its first wait; parent waits until it has ended.
    void startChild(Routine::Handle parent, Routine::Handle child);

private:
    // Entries are kept in the order they were started, so their ids ascend and a lookup by id is a
    // binary search. A stopped routine's frame is destroyed by sweep() as soon as no routine is
    // running; its entry stays, marked dead, until compact() at the end of the frame.
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        Component* owner;
        const SceneObject* object;  // the owner's, compared only: deactivating it stops the routine
        bool dead;
    };
    struct Invoke {
        Component* owner;
        Method method;
        float remaining;
        std::uint64_t sinceFrame;
    };
    // Counts a pass over the entries (or a running routine) for its lifetime, also when it unwinds.
    struct BusyScope {
        explicit BusyScope(int& depth) : _depth(depth) { ++_depth; }
        ~BusyScope() { --_depth; }
        int& _depth;
    };

    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;
    std::uint64_t add(Routine::Handle handle, Component* owner);  // listed, not yet run
    void kill(std::uint64_t id);
    void markDead(Entry& e);
    bool waitIsOver(Entry& e);
    bool conditionHolds(Entry& e);
    void resume(std::uint64_t id);
    void sweep();
    void compact();
    void fireInvokes();

    static inline RoutineScheduler* _current = nullptr;
    std::vector<Entry> _entries;
    std::vector<Routine::Handle> _doomed;  // frames of dead entries, waiting for sweep()
    std::vector<Invoke> _invokes;
    std::vector<Invoke> _due;  // the calls being made by fireInvokes()
    std::uint64_t _nextId = 1;
    size_t _deadCount = 0;
    int _busy = 0;
};
