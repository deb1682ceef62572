#pragma once

#include "engine/core/Routine.h"

#include <functional>
#include <vector>

class Component;
class SceneObject;

// Runs the routines and delayed calls of all components, once per frame.
class RoutineScheduler {
public:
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

    void scheduleInvoke(Component& owner, std::function<void()> call, float delaySeconds);
    void cancelInvokesOf(const Component& owner);

    // Resumes every routine whose wait is over; fires due delayed calls.
    void advance();
    void clear();

    // Used by the awaitables to say what the routine being suspended waits for.
    void beginWait(Routine::Handle h, RoutineWait::Kind kind, float seconds = 0.0f);
    std::uint64_t startChild(Routine::Handle parent, Routine::Handle child);

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        Component* owner;
        std::uint64_t parent;  // the routine waiting on this one, or 0
        bool dead;
    };
    void kill(std::uint64_t id);
    struct Invoke {
        Component* owner;
        std::function<void()> call;
        float remaining;
        std::uint64_t sinceFrame;
    };
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;
    bool waitIsOver(Entry& e);
    void resume(Entry& e);
    void sweep();
    void fireInvokes();

    static inline RoutineScheduler* _current = nullptr;
    std::vector<Entry> _entries;
    std::vector<Invoke> _invokes;
    std::uint64_t _nextId = 1;
    int _advancing = 0;
};
