// One physics step's PID update: a one-float controller and a three-axis one, over the fixed step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/AllocationCounter.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Time.h"
#include "packages/pid/PIDController.h"

namespace PIDBenchmarks {

namespace {

// Feeds a controller a new error on each iteration and times Update alone, with the controller
// kept across iterations so that its state carries on.
void BM_PIDUpdate(benchmark::State& state) {
    Verrin::PID::PIDController pid;
    const float dt = Engine::Time::fixedDeltaTime();
    float error = 1.0f;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        // Keeps the input changing but bounded: 1, -0.25, 0.375, 0.0625, closing in on 1/6.
        error = -0.5f * error + 0.25f;
        benchmark::DoNotOptimize(pid.Update(error, dt));
    }
}
BENCHMARK(BM_PIDUpdate);

void BM_Vector3PIDUpdate(benchmark::State& state) {
    Verrin::PID::Vector3PIDController pid;
    const float dt = Engine::Time::fixedDeltaTime();
    Engine::Vector3 error{1.0f, -2.0f, 0.5f};
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        // The same recurrence per axis: (1, -2, 0.5) becomes (-0.25, 1.25, 0).
        error = error * -0.5f + Engine::Vector3{0.25f, 0.25f, 0.25f};
        benchmark::DoNotOptimize(pid.Update(error, dt));
    }
}
BENCHMARK(BM_Vector3PIDUpdate);

} // namespace

} // namespace PIDBenchmarks
