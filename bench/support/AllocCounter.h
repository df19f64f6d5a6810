#pragma once
// Counts heap allocations made through operator new, so benchmarks can report
// allocations per operation next to their time.
#include <cstdint>

namespace bench_support {
uint64_t AllocationCount();

// Allocations of the measured parts of a benchmark loop, between Begin and End.
struct AllocTally {
    uint64_t total = 0, mark = 0;
    void Begin() { mark = AllocationCount(); }
    void End() { total += AllocationCount() - mark; }
};
}  // namespace bench_support
