// A parallel-for over 100,000 elements on the job workers (batches of 32, 1000 and 12,500) against
// the same loop on one thread: a listener-distance pass that reads positions from one native array and
// writes distances into another. Heap allocations per pass.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Jobs.h"
#include "engine/core/NativeArray.h"
#include "engine/math/Vector3.h"

namespace JobBenchmarks {

using namespace Engine;

namespace {

constexpr int32_t Count = 100000;

struct Pass {
    NativeArray<Vector3> positions{Count, Allocator::Persistent};
    NativeArray<float> distances{Count, Allocator::Persistent};
    Pass() {
        for (int32_t i = 0; i < Count; ++i)
            positions[i] = {static_cast<float>(i % 317) * 0.1f, static_cast<float>(i % 13), static_cast<float>(i / 317) * 0.1f};
    }
    ~Pass() {
        positions.Dispose();
        distances.Dispose();
    }
};

inline float Distance(Vector3 p) {
    const Vector3 sound(3.0f, 1.5f, 7.0f);
    return std::sqrt((p - sound).sqrMagnitude());
}

void SerialLoop(benchmark::State& state) {
    Pass pass;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        for (int32_t i = 0; i < Count; ++i) pass.distances[i] = Distance(pass.positions[i]);
        benchmark::DoNotOptimize(pass.distances[Count - 1]);
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(SerialLoop)->Unit(benchmark::kMicrosecond);

void ParallelFor(benchmark::State& state) {
    const auto batch = static_cast<int32_t>(state.range(0));
    Pass pass;
    NativeArray<Vector3> positions = pass.positions;
    NativeArray<float> distances = pass.distances;
    auto run = [&] {
        JobSystem::ScheduleParallelFor(
            Count, batch, [positions, distances](int32_t i) { distances[i] = Distance(positions[i]); }, {},
            {positions, distances})
            .Complete();
    };
    run(); // the workers started
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        run();
        benchmark::DoNotOptimize(distances[Count - 1]);
    }
    state.SetItemsProcessed(state.iterations() * Count);
    state.counters["workers"] = JobSystem::WorkerCount();
}
BENCHMARK(ParallelFor)->Arg(32)->Arg(1000)->Arg(12500)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

} // namespace JobBenchmarks
