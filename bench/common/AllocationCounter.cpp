/*
 * Replaces the program's allocation functions with versions that bump a per-thread counter and
 * then call the real allocator. C++ requests and C requests take separate paths, so neither is
 * counted twice. Counters only grow and frees are not recorded, so a caller measures a stretch by
 * subtracting two readings taken on the same thread.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#if !defined(__SANITIZE_ADDRESS__)
#define SLAMSHAFT_COUNT_MALLOC 1
extern "C" {
// glibc's own names for its allocator. The replacements below must call these, since calling
// malloc from inside malloc would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}
#endif

namespace {

// Per thread: a frame's count is the main thread's, whatever the file writer does meanwhile.
thread_local std::size_t g_news = 0;
thread_local std::size_t g_mallocs = 0;

// The allocator beneath operator new, past the counted C entry points.
void* rawAllocate(std::size_t size)
{
#if SLAMSHAFT_COUNT_MALLOC
    // A request for 0 bytes becomes 1, because malloc(0) may return null and operator new would
    // take that for a failure.
    return __libc_malloc(size ? size : 1);
#else
    return std::malloc(size ? size : 1);
#endif
}

void* rawAllocateAligned(std::size_t size, std::size_t align)
{
#if SLAMSHAFT_COUNT_MALLOC
    return __libc_memalign(align, size ? size : 1);
#else
    // The size is rounded up to a multiple of the alignment, as C11 asked of aligned_alloc: 100
    // bytes at 64 give 163 / 64 = 2, so 128.
    return std::aligned_alloc(align, (size + align - 1) / align * align);
#endif
}

void* allocate(std::size_t size)
{
    // Counted before the attempt, so a request that fails counts too.
    ++g_news;
    if (void* p = rawAllocate(size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align)
{
    ++g_news;
    if (void* p = rawAllocateAligned(size, static_cast<std::size_t>(align)))
        return p;
    throw std::bad_alloc();
}

void* allocateNoThrow(std::size_t size) noexcept
{
    ++g_news;
    // Null goes back to the caller on failure, since a nothrow new may not throw.
    return rawAllocate(size);
}

}  // namespace

namespace AllocationCounter {
std::size_t news() { return g_news; }
std::size_t mallocs() { return g_mallocs; }
std::size_t allocations() { return g_news + g_mallocs; }
#if SLAMSHAFT_COUNT_MALLOC
bool countsMallocs() { return true; }
const char* counted() { return "operator new + malloc/calloc/realloc/aligned allocations"; }
#else
bool countsMallocs() { return false; }
const char* counted() { return "operator new only (sanitizer build)"; }
#endif
}  // namespace AllocationCounter

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow(size); }
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
// Every form of delete ends in free, which also takes aligned blocks, so size and alignment can be
// ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#if SLAMSHAFT_COUNT_MALLOC
extern "C" {
// C linkage and the standard name make the linker bind C libraries' calls to this definition.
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
    // One call counts once, whether the block grows, shrinks or moves.
    ++g_mallocs;
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size)
{
    ++g_mallocs;
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    ++g_mallocs;
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    ++g_mallocs;
    void* p = __libc_memalign(alignment, size);
    // The error is returned, not put in errno, and *out is left untouched.
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p)
{
    __libc_free(p);
}
}
#endif
