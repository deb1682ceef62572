#pragma once

#include <chrono>

class Window;

// Holds the windowed loop to the frame rate the game asked for (Application::targetFrameRate and
// vSyncCount): vertical sync where the renderer has it, a sleep otherwise.
class FramePacer {
public:
    // Call once per frame after presenting.
    void endFrame(Window& window);
    // The pause before the next frame for a given rate; zero when uncapped.
    static std::chrono::nanoseconds period(int framesPerSecond);

private:
    void sleepFor(std::chrono::nanoseconds period);

    std::chrono::steady_clock::time_point _next{};
};
