/*
 * Refreshes a reachability value on a background thread while callers read it from an atomic,
 * until the destructor wakes and joins that thread.
 */
#include "engine/platform/NetworkWatch.h"

// The thread member is declared last, so the members it uses exist before it starts.
NetworkWatch::NetworkWatch() : _reachability(NetworkFacts::reachability()), _thread([this] { watch(); }) {}

NetworkWatch::~NetworkWatch()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

NetworkFacts::Reachability NetworkWatch::reachability()
{
    static NetworkWatch watch;
    return watch._reachability.load(std::memory_order_relaxed);
}

void NetworkWatch::watch()
{
    std::unique_lock lock(_mutex);
    while (!_wake.wait_for(lock, Interval, [this] { return _stopping; })) {
        // Unlocked during the slow reading, so the destructor can set the flag meanwhile.
        lock.unlock();
        _reachability.store(NetworkFacts::reachability(), std::memory_order_relaxed);
        lock.lock();
    }
}
