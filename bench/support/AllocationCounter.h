#pragma once
// Counts heap allocations made through global operator new, and separately through malloc, calloc and
// realloc (not counted in sanitizer builds), so benchmarks can report allocations per operation. Link
// AllocationCounter.cpp into the benchmark program to replace operator new and interpose malloc.
#include <atomic>
#include <cstdint>

#include <benchmark/benchmark.h>

namespace Bench {

std::uint64_t AllocationCount() noexcept;
// Those of the calling thread only.
std::uint64_t ThreadAllocationCount() noexcept;
// Calls of malloc, calloc and realloc that did not come from operator new.
std::uint64_t MallocCount() noexcept;
bool CountsMalloc() noexcept;

// Reports "allocs/op" (operator new) and, where counted, "mallocs/op" over the benchmark loop.
class AllocationScope {
public:
    explicit AllocationScope(benchmark::State& state)
        : _state(state), _start(AllocationCount()), _mallocStart(MallocCount()) {}
    ~AllocationScope() {
        const auto iterations = _state.iterations() == 0 ? 1 : _state.iterations();
        const std::uint64_t news = AllocationCount() - _start;
        const std::uint64_t mallocs = MallocCount() - _mallocStart;
        _state.counters["allocs/op"] =
            benchmark::Counter(static_cast<double>(news) / static_cast<double>(iterations));
        if (CountsMalloc())
            _state.counters["mallocs/op"] =
                benchmark::Counter(static_cast<double>(mallocs) / static_cast<double>(iterations));
    }

private:
    benchmark::State& _state;
    std::uint64_t _start;
    std::uint64_t _mallocStart;
};

} // namespace Bench
