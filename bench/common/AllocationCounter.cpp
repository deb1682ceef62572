#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

std::size_t g_news = 0;
std::size_t g_mallocs = 0;

void* allocate(std::size_t size)
{
    ++g_news;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align)
{
    ++g_news;
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}

void* allocateNoThrow(std::size_t size) noexcept
{
    ++g_news;
    return std::malloc(size ? size : 1);
}

}  // namespace

namespace AllocationCounter {
std::size_t news() { return g_news; }
std::size_t mallocs() { return g_mallocs; }
std::size_t allocations() { return g_news; }
}  // namespace AllocationCounter

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow(size); }
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size)
{
    ++g_mallocs;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size)
{
    ++g_mallocs;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size)
{
    ++g_mallocs;
    return __libc_realloc(p, size);
}
void free(void* p)
{
    __libc_free(p);
}
}
bool AllocationCounter::countsMallocs() { return true; }
#else
bool AllocationCounter::countsMallocs() { return false; }
#endif
