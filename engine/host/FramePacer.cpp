#include "engine/host/FramePacer.h"

#include "engine/platform/Application.h"
#include "engine/platform/Window.h"

#include <thread>

std::chrono::nanoseconds FramePacer::period(int framesPerSecond)
{
    if (framesPerSecond <= 0)
        return std::chrono::nanoseconds::zero();
    return std::chrono::nanoseconds(1'000'000'000LL / framesPerSecond);
}

void FramePacer::endFrame(Window& window)
{
    const int count = Application::vSyncCount();
    const bool synced = window.setVSync(count >= 1) && count >= 1;
    if (count >= 1) {
        // Presenting already waited for one refresh; every further one is slept out.
        if (!synced || count > 1)
            sleepFor(period(window.refreshRate() / count));
        return;
    }
    sleepFor(period(Application::targetFrameRate()));
}

void FramePacer::sleepFor(std::chrono::nanoseconds period)
{
    const auto now = std::chrono::steady_clock::now();
    if (period == std::chrono::nanoseconds::zero()) {
        _next = now;
        return;
    }
    _next += period;
    // After a stall, start counting again from now instead of rushing frames to catch up.
    if (_next < now - period)
        _next = now;
    std::this_thread::sleep_until(_next);
}
