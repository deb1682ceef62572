#pragma once

#include <cstddef>

// Counts heap allocations in a benchmark program. Linking this library replaces the global
// operator new (every C++ allocation) and, outside sanitizer builds, malloc itself (which also
// catches C libraries such as Box2D's block allocator and SDL). Benchmarks are single-threaded.
namespace AllocationCounter {
std::size_t news();
std::size_t mallocs();
// Whether mallocs() is counted in this build; sanitizers own malloc, so they leave it at 0.
bool countsMallocs();
// Allocations through operator new: everything our C++ code and the C++ libraries ask for.
std::size_t allocations();
}  // namespace AllocationCounter
