// The haptics queue and both executors' passes while playing: 16 held entries (8 a hand) with short taps
// queued every pass; time and heap allocations per pass.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/scene/Application.h"
#include "packages/input/haptics/HapticsQueue.h"
#include "packages/input/haptics/NonThreadedHapticsExecutor.h"
#include "packages/input/haptics/ThreadedHapticsExecutor.h"
#include "packages/input/haptics/testing/SteppedPassClock.h"

namespace HapticsQueueBenchmarks {

using namespace Verrin::Input;

namespace {

constexpr int HeldPerHand = 8;
constexpr float PassDelta = 1.0f / 500.0f;

float g_driven = 0.0f;

// Drives nothing but a sum, so that the pass is measured without a device.
class SumExecutor final : public NonThreadedHapticsExecutor {
public:
    int UpdateFrequency() const override { return 500; }
    void Pass(float deltaTime) { RunPass(deltaTime); }

protected:
    void ExecuteInternal(InputSource, float amplitude) override { g_driven += amplitude; }
};

// The queue alone: two taps added, the mix of both hands, the spent taps dropped.
void BM_HapticsQueueMix(benchmark::State& state) {
    HapticsQueue queue;
    for (int i = 0; i < HeldPerHand; ++i) {
        queue.Add(ExecutedHaptic(InputSource::LeftHand, 0.05f, 1.0e9f));
        queue.Add(ExecutedHaptic(InputSource::RightHand, 0.05f, 1.0e9f));
    }
    std::vector<MixedAmplitude> mixed;
    mixed.reserve(8);
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        queue.Add(ExecutedHaptic(InputSource::LeftHand, 0.2f, PassDelta / 2));
        queue.Add(ExecutedHaptic(InputSource::RightHand, 0.2f, PassDelta / 2));
        queue.Mix(PassDelta, mixed);
        queue.DropSpent();
        benchmark::DoNotOptimize(mixed.data());
    }
    state.counters["entries"] = static_cast<double>(queue.Count());
}
BENCHMARK(BM_HapticsQueueMix);

// The main-thread executor: a one-pass tap queued on each hand, then its pass (listeners, mix, drive).
void BM_NonThreadedHapticsPass(benchmark::State& state) {
    Engine::Application::Reset();
    SumExecutor executor;
    for (int i = 0; i < HeldPerHand; ++i) {
        executor.QueueExecuteDuration(InputSource::LeftHand, 1.0e9f, 0.05f);
        executor.QueueExecuteDuration(InputSource::RightHand, 1.0e9f, 0.05f);
    }
    executor.Pass(PassDelta); // warm
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            executor.QueueExecute(InputSource::LeftHand, 0.3f);
            executor.QueueExecute(InputSource::RightHand, 0.3f);
            executor.Pass(PassDelta);
            benchmark::DoNotOptimize(g_driven);
        }
    }
    state.counters["entries"] = static_cast<double>(executor.QueuedHaptics().size());
    Engine::Application::Reset();
}
BENCHMARK(BM_NonThreadedHapticsPass);

// Drives nothing but a sum, on its own pass thread.
class SumThreadedExecutor final : public ThreadedHapticsExecutor {
public:
    int UpdateFrequency() const override { return 500; }
    std::atomic<float> driven{0.0f};

protected:
    void ExecuteInternal(InputSource, float amplitude) override { driven.store(driven.load() + amplitude); }

private:
    PassThreadGuard _passThreadGuard{*this};
};

// The threaded executor: a one-pass tap queued on each hand from the main thread, then one pass on the
// pass thread, let run by a stepped clock and waited for. The time is the whole round trip, both
// hand-overs between the threads included.
void BM_ThreadedHapticsPass(benchmark::State& state) {
    SumThreadedExecutor executor;
    auto clock = std::make_shared<Verrin::Input::Tests::SteppedPassClock>();
    executor.SetPassClock(clock);
    for (int i = 0; i < HeldPerHand; ++i) {
        executor.QueueExecuteDuration(InputSource::LeftHand, 1.0e9f, 0.05f);
        executor.QueueExecuteDuration(InputSource::RightHand, 1.0e9f, 0.05f);
    }
    executor.Initialize();
    clock->Pass(PassDelta); // the thread's first pass, measured as 0
    clock->Pass(PassDelta);
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            executor.QueueExecute(InputSource::LeftHand, 0.3f);
            executor.QueueExecute(InputSource::RightHand, 0.3f);
            clock->Pass(PassDelta);
        }
    }
    state.counters["entries"] = static_cast<double>(executor.QueuedHaptics().size());
    executor.Dispose();
}
BENCHMARK(BM_ThreadedHapticsPass)->UseRealTime();

} // namespace

} // namespace HapticsQueueBenchmarks
