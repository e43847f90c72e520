#pragma once
// Counts heap allocations made through global operator new, so benchmarks can report allocations per
// operation. Link AllocationCounter.cpp into the benchmark program to replace operator new.
#include <atomic>
#include <cstdint>

#include <benchmark/benchmark.h>

namespace Bench {

std::uint64_t AllocationCount() noexcept;

// Reports "allocs/op" over the benchmark loop.
class AllocationScope {
public:
    explicit AllocationScope(benchmark::State& state) : _state(state), _start(AllocationCount()) {}
    ~AllocationScope() {
        const auto iterations = _state.iterations() == 0 ? 1 : _state.iterations();
        _state.counters["allocs/op"] =
            benchmark::Counter(static_cast<double>(AllocationCount() - _start) / static_cast<double>(iterations));
    }

private:
    benchmark::State& _state;
    std::uint64_t _start;
};

} // namespace Bench
