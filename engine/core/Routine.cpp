/*
 * Supplies pooled memory for coroutine frames and connects the awaitables to the current
 * RoutineScheduler. When a routine suspends, await_suspend has the scheduler note what it waits
 * for, and the scheduler resumes it from a later frame pass. A scheduler must therefore exist
 * whenever a routine awaits one of these types.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

#include <array>
#include <new>

namespace {

// Free lists of coroutine frames in 64-byte size classes up to 2 KiB; larger frames use the heap.
class FramePool {
public:
    static constexpr std::size_t Granule = 64;
    static constexpr std::size_t Classes = 32;

    void* allocate(std::size_t size)
    {
        const std::size_t cls = classOf(size);
        if (cls >= Classes)
            return ::operator new(size);
        if (Node* n = _free[cls]) {
            _free[cls] = n->next;
            return n;
        }
        // The block gets the full class size, so it can later serve other frames of its class: 100
        // bytes is class 1 and takes 128.
        return ::operator new((cls + 1) * Granule);
    }
    void release(void* p, std::size_t size)
    {
        const std::size_t cls = classOf(size);
        if (cls >= Classes) {
            ::operator delete(p);
            return;
        }
        // The link is written into the freed block itself.
        auto* n = static_cast<Node*>(p);
        n->next = _free[cls];
        _free[cls] = n;
    }

private:
    struct Node {
        Node* next;
    };
    // Rounds up, then counts from zero: 64 bytes gives 0, 65 gives 1, 2048 gives 31, and 2049
    // gives 32, which goes to the heap.
    static std::size_t classOf(std::size_t size) { return (size + Granule - 1) / Granule - 1; }
    std::array<Node*, Classes> _free{};
};

FramePool& framePool()
{
    static FramePool pool;  // frames left in it at exit are reclaimed by the process
    return pool;
}

RoutineScheduler& scheduler()
{
    return *RoutineScheduler::current();
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size)
{
    return framePool().allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept
{
    framePool().release(frame, size);
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (_handle)
            _handle.destroy();
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Routine::~Routine()
{
    if (_handle)
        _handle.destroy();
}

void Routine::await_suspend(Handle parent)
{
    // Ownership passes to the scheduler, so this Routine's destructor finds no handle and leaves
    // the child's frame alone.
    scheduler().startChild(parent, release());
}

void WaitForSeconds::await_suspend(Routine::Handle h) const
{
    scheduler().beginWait(h, RoutineWait::Kind::ScaledSeconds, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const
{
    scheduler().beginWait(h, RoutineWait::Kind::RealSeconds, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const
{
    scheduler().beginWait(h, RoutineWait::Kind::Frame);
}

void WaitUntil::await_suspend(Routine::Handle h)
{
    h.promise().wait.condition = std::move(condition);
    scheduler().beginWait(h, RoutineWait::Kind::Until);
}
