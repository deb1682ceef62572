#pragma once

#include "engine/platform/NetworkFacts.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The machine's reachability, read again every Interval on a thread of its own: asking the
// interfaces takes the kernel a tenth of a millisecond or more, too long for a frame, so a frame
// reads the last answer. The first question is answered by a reading of its own.
class NetworkWatch {
public:
    static constexpr std::chrono::milliseconds Interval{1000};

    NetworkWatch(const NetworkWatch&) = delete;
    NetworkWatch& operator=(const NetworkWatch&) = delete;
    ~NetworkWatch();

    static NetworkFacts::Reachability reachability();

private:
    NetworkWatch();
    void watch();

    std::atomic<NetworkFacts::Reachability> _reachability;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::thread _thread;
};
