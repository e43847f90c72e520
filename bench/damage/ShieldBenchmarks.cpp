// Building the shield's icosphere of 2,562 directions (five levels) in its two jobs: on the job
// system's workers, as the game runs them, and inline on the calling thread (the jobs' work alone,
// without the hand-over to a worker); heap allocations per build. The directions' vector is reused.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Jobs.h"
#include "engine/math/Vector3.h"
#include "game/damage/shield/ShieldParticlesEffect.h"

namespace {

using Verrin::WildWeave::Damage::ShieldParticlesEffect;

void Build(benchmark::State& state) {
    std::vector<Engine::Vector3> directions;
    ShieldParticlesEffect::CreateIcosphere(5, directions); // warm: the vector's room, the workers
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        ShieldParticlesEffect::CreateIcosphere(5, directions);
        benchmark::DoNotOptimize(directions.data());
    }
    state.counters["directions"] = static_cast<double>(directions.size());
}

void BM_BuildIcosphere2562OnWorkers(benchmark::State& state) {
    Engine::JobSystem::SetInlineForTests(false);
    Build(state);
}
BENCHMARK(BM_BuildIcosphere2562OnWorkers);

void BM_BuildIcosphere2562Inline(benchmark::State& state) {
    Engine::JobSystem::SetInlineForTests(true);
    Build(state);
    Engine::JobSystem::SetInlineForTests(false);
}
BENCHMARK(BM_BuildIcosphere2562Inline);

} // namespace
