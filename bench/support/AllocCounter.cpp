/*
 * Counts heap requests in two process-wide counters by replacing the global operator new and,
 * where the macros allow, the C allocation functions. A request through operator new adds to the
 * first counter and then calls malloc, which adds to the second before passing the work to glibc.
 * Releases are forwarded uncounted, so both totals only grow and a caller measures a stretch of
 * work by subtracting two readings.
 */
#include "support/AllocCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer)
#define PELLORA_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PELLORA_SANITIZED 1
#endif
#if defined(__GLIBC__) && !defined(PELLORA_SANITIZED)
// This test must stay below the includes, since __GLIBC__ exists only once a C library header has
// been read. Sanitizers put their own malloc in place, so the replacements stay out of their way.
#define PELLORA_COUNT_MALLOC 1
#endif

namespace {
// Constant initialisation makes both counters usable by allocations that run before any static
// constructor.
std::atomic<uint64_t> g_allocs{0};
std::atomic<uint64_t> g_mallocs{0};
}  // namespace

namespace bench_support {
uint64_t AllocationCount() {
    // Relaxed order is enough for a bare tally: no increment is lost, but a reading orders no
    // other memory between threads.
    return g_allocs.load(std::memory_order_relaxed);
}
uint64_t MallocCount() {
    return g_mallocs.load(std::memory_order_relaxed);
}
bool CountsMalloc() {
#ifdef PELLORA_COUNT_MALLOC
    return true;
#else
    return false;
#endif
}
}  // namespace bench_support

#ifdef PELLORA_COUNT_MALLOC
// The program's own malloc family stands in front of glibc's (which glibc
// allows: every library of the process then calls these), counts, and hands
// the work to glibc's allocator under its exported names.
extern "C" {
// glibc's own names, reserved for it by design.
// NOLINTBEGIN(bugprone-reserved-identifier)
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* p);
// NOLINTEND(bugprone-reserved-identifier)

void* malloc(size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    // Each call counts as one, even when the block is resized in place.
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    // Alignment 24 is refused because 24 & 23 is 16, while 64 passes because 64 & 63 is 0; zero
    // already fails the size test. Refused calls are not counted.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    void* p = __libc_memalign(alignment, size);
    // A null result for zero bytes is not a failure, so it is stored and reported as success.
    if (!p && size) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void* valloc(size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_valloc(size);
}
void* pvalloc(size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_pvalloc(size);
}
}
#endif

void* operator new(size_t size) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhaustion here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    // Forwarding leaves the counting to the scalar form, so an array is counted once.
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
