#pragma once

#include <cstddef>

// Counts heap allocations in a benchmark program. Linking this library replaces the global
// operator new (every C++ allocation) and, outside sanitizer builds, the C allocator's entry points
// malloc, calloc, realloc, aligned_alloc, posix_memalign and memalign (which catches C libraries
// such as SDL, SDL_ttf, FreeType and Box2D's block allocator). The two counts are apart: a new
// is not also counted as the malloc beneath it. Counts are the calling thread's own, so a frame's
// figure leaves out what a background thread (the file writer) allocates meanwhile.
namespace AllocationCounter {
// operator new and new[] calls: everything our C++ code and the C++ libraries ask for.
std::size_t news();
// Calls of the C allocator's entry points, operator new excluded; 0 where they are not counted.
std::size_t mallocs();
// Whether mallocs() is counted in this build; sanitizers own malloc, so they leave it at 0.
bool countsMallocs();
// Every heap allocation counted: news() + mallocs().
std::size_t allocations();
// What allocations() counts, for a benchmark's printout.
const char* counted();
}  // namespace AllocationCounter
