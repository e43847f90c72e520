// Tweens while playing: one frame of the loop with 100 endless yoyo tweens running (transforms moving,
// getter/setter floats eased); time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace TweenBenchmarks {

using namespace Engine;

namespace {

constexpr int TweenCount = 100;

// Run before each benchmark, so that no objects or tweens of an earlier one add to its frames, and
// again after those that start tweens.
void Reset() {
    Application::Reset();
    TweenManager::Reset();
    Log::SetEchoToStderr(false);
    Time::SetClock(std::make_shared<ManualClock>());
}

void BM_TweenFrameTransforms(benchmark::State& state) {
    Reset();
    for (int i = 0; i < TweenCount; ++i) {
        SceneObject* o = SceneObject::Create("Tweened");
        // One second each way is 90 steps of 1/90 s. The endless loop count matters: a tween that
        // ended would leave later iterations measuring an idle frame. Targets differ in x, from 0
        // to 99.
        Tweens::Move(o->transform(), Vector3(static_cast<float>(i), 1, 0), 1.0f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    // Work done only in the first frames stays out of the measured loop.
    for (int i = 0; i < 10; ++i) FrameLoop::Step(1.0f / 90.0f); // warm
    {
        // The inner block ends this scope, which writes its counters when destroyed, before Reset
        // runs, so the cleanup is not counted.
        Bench::AllocationScope allocations(state);
        for (auto _ : state) FrameLoop::Step(1.0f / 90.0f);
    }
    Reset();
}
BENCHMARK(BM_TweenFrameTransforms)->Unit(benchmark::kMicrosecond);

void BM_TweenFrameFloats(benchmark::State& state) {
    Reset();
    // Sized once and never grown: the lambdas below keep pointers to its elements, which a
    // reallocation would leave dangling.
    std::vector<float> values(TweenCount, 0.0f);
    for (int i = 0; i < TweenCount; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        Tweens::To(Delegate<float()>::FromLambda(v, [v] { return *v; }),
                   Delegate<void(float)>::FromLambda(v, [v](float x) { *v = x; }), 1.0f, 1.0f)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i) FrameLoop::Step(1.0f / 90.0f); // warm
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            FrameLoop::Step(1.0f / 90.0f);
            benchmark::DoNotOptimize(values.data());
        }
    }
    // Clears the tweens while `values`, which their getters and setters point into, still exists.
    Reset();
}
BENCHMARK(BM_TweenFrameFloats)->Unit(benchmark::kMicrosecond);

// The loop's own frame with nothing tweening, to subtract.
void BM_TweenFrameEmpty(benchmark::State& state) {
    Reset();
    // The same ten warming steps as in the tween benchmarks, so that the figures can be subtracted
    // from theirs.
    for (int i = 0; i < 10; ++i) FrameLoop::Step(1.0f / 90.0f);
    Bench::AllocationScope allocations(state);
    for (auto _ : state) FrameLoop::Step(1.0f / 90.0f);
}
BENCHMARK(BM_TweenFrameEmpty)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace TweenBenchmarks
