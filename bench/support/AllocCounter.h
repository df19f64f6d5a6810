#pragma once
// Counts heap allocations made through operator new, so benchmarks can report
// allocations per operation next to their time.
#include <cstdint>

namespace bench_support {
uint64_t AllocationCount();
}
