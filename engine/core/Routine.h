#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, ScaledSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::Frame;
    float remaining = 0.0f;
    std::function<bool()> condition;
    std::uint64_t child = 0;
    std::uint64_t sinceFrame = 0;  // waits count from the frame after the one they began in
};

// Identifies a started routine; default-constructed means "none running".
struct RoutineHandle {
    std::uint64_t id = 0;
    bool valid() const { return id != 0; }
    void clear() { id = 0; }
};

// A C++20 coroutine run by the engine's frame loop:
//   Routine countDown() { while (t > 0) { t -= 1; co_await WaitForSeconds{1}; } }
// Start it with Component::startRoutine; it runs at once up to its first wait.
// Inside a routine, `co_await other()` runs `other` as a child and resumes when it ends.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        std::uint64_t id = 0;  // the scheduler's id for it, once started

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Frames come from a recycling pool, so starting routines in a steady frame does not hit the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(_handle); }
    Handle release()
    {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }

    // Awaiting a routine from inside another one.
    bool await_ready() const noexcept { return !_handle; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle = nullptr;
};

// Waits on scaled time: frozen while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits on real (unscaled) time: runs on while the game is paused.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame (from the next one on) on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
