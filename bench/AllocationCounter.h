#pragma once

// Counts heap allocations of a benchmark program. Include it in exactly one source file of the program: it replaces
// the global operator new and delete.

// The counting operator new is malloc-based; once inlined, GCC pairs its memory with the matching free and still
// reports a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

namespace Bench {

inline std::atomic<long> allocationCount{0};

// Allocations made so far; subtract two readings to count those of a piece of work.
inline long Allocations() {
    return allocationCount.load(std::memory_order_relaxed);
}

}  // namespace Bench

void* operator new(std::size_t size) {
    Bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
