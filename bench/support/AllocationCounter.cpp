/*
 * Replaces global operator new and delete, and outside sanitizer builds malloc, calloc and
 * realloc, for the whole program it is linked into, counting calls on their way to the C library.
 * RawAllocate lets operator new bypass the counted malloc, so one new raises the first count and
 * not the second. The counts are never set back: a reader takes one before and one after a stretch
 * of work and subtracts.
 */
#include "bench/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<std::uint64_t> g_mallocs{0};
// Needs no atomic, since each thread has its own copy; operator new raises it beside the shared
// count.
thread_local std::uint64_t t_allocations = 0;
} // namespace

// malloc, calloc and realloc are interposed (Bullet allocates through them), except under the sanitizers,
// whose own allocator must see every call; operator new goes straight to glibc so it is counted once.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define WW_BENCH_COUNT_MALLOC 0
#else
#define WW_BENCH_COUNT_MALLOC 1
#endif

#if WW_BENCH_COUNT_MALLOC
extern "C" {
// glibc's own entry points. Calling malloc by name inside the malloc below would call itself
// without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
namespace {
// malloc(0) may return null, which operator new would take for a failure and throw; asking for 1
// byte avoids that.
void* RawAllocate(std::size_t size) noexcept { return __libc_malloc(size == 0 ? 1 : size); }
} // namespace
#else
namespace {
void* RawAllocate(std::size_t size) noexcept { return std::malloc(size == 0 ? 1 : size); }
} // namespace
#endif

namespace Bench {
std::uint64_t AllocationCount() noexcept { return g_allocations.load(std::memory_order_relaxed); }
std::uint64_t ThreadAllocationCount() noexcept { return t_allocations; }
std::uint64_t MallocCount() noexcept { return g_mallocs.load(std::memory_order_relaxed); }
// Lets a reader tell "no mallocs" from "not counted", as MallocCount stays 0 in both cases.
bool CountsMalloc() noexcept { return WW_BENCH_COUNT_MALLOC != 0; }
} // namespace Bench

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    if (void* p = RawAllocate(size)) return p;
    throw std::bad_alloc();
}
// Forwards to the single form, which does the counting, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    return RawAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// free is not replaced, so it takes back blocks from RawAllocate and from malloc alike.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
