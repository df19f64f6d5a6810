#pragma once
// Counts heap allocations so benchmarks can report allocations per operation
// next to their time: those made through operator new, and (on glibc, outside
// the sanitizers) every block taken from malloc, calloc, realloc or the aligned
// allocators by any thread of the process, the GL driver's included. A block
// from operator new is counted by both.
#include <cstdint>

namespace bench_support {
uint64_t AllocationCount();
// Blocks taken from the C allocator by every thread; 0 forever where it cannot be counted.
uint64_t MallocCount();
// False where the C allocator cannot be counted (sanitizer builds, other C libraries).
bool CountsMalloc();

// Allocations of the measured parts of a benchmark loop, between Begin and End.
struct AllocTally {
    uint64_t total = 0, mark = 0;
    void Begin() { mark = AllocationCount(); }
    void End() { total += AllocationCount() - mark; }
};
}  // namespace bench_support
