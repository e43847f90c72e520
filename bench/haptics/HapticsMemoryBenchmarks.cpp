// An hour of the headset's threaded haptics executor playing without a break: a looping ping-pong curve
// on the left controller and a held amplitude on the right, queued every pass and driven into the
// runtime's controller vibration. The pass clock is simulated, so the hour of passes runs back to back.
// Reports the resident set size after the first ten simulated seconds and at the end of the hour: it
// stays flat when nothing the passes touch grows with their number.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "bench/support/AllocationCounter.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Application.h"
#include "packages/input-headset/OVR_HapticsExecutor.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/input/haptics/RuntimeHapticAction.h"

namespace HapticsMemoryBenchmarks {

using namespace Verrin::Input;

namespace {

// Each sleep moves simulated time on by its length and returns at once. At the time the main thread
// asked for, the pass thread waits until it is told to go on (or interrupted).
class SimulatedPassClock final : public IHapticsPassClock {
public:
    double Now() override { return _now; } // the pass thread's alone
    void Sleep(std::chrono::milliseconds duration) override {
        _now += std::chrono::duration<double>(duration).count();
        if (_now < _stopAt.load(std::memory_order_relaxed)) return;
        std::unique_lock lock(_mutex);
        _reached = _now;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _interrupted || _now < _stopAt.load(); });
    }
    void Interrupt() override {
        std::lock_guard lock(_mutex);
        _interrupted = true;
        _changed.notify_all();
    }
    // Lets the passes run until `seconds` of simulated time and returns when they got there.
    void RunUntil(double seconds) {
        std::unique_lock lock(_mutex);
        _stopAt = seconds;
        _changed.notify_all();
        _changed.wait(lock, [this, seconds] { return _reached >= seconds; });
    }

private:
    double _now = 0.0;
    std::atomic<double> _stopAt{0.0};
    std::mutex _mutex;
    std::condition_variable _changed;
    double _reached = 0.0;
    bool _interrupted = false;
};

double ResidentMiB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1.0;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
    return kib < 0 ? -1.0 : static_cast<double>(kib) / 1024.0;
}

void BM_HeadsetHapticsAnHourOfPasses(benchmark::State& state) {
    constexpr double WarmUp = 10.0;
    constexpr double Hour = 3600.0;
    for (auto _ : state) {
        Engine::Application::Reset();
        Engine::HeadsetRuntime::Reset();
        auto clock = std::make_shared<SimulatedPassClock>();
        auto executor = std::make_shared<OVR_HapticsExecutor>();
        executor->SetPassClock(clock);
        std::atomic<long long> passes{0};
        executor->AddOnUpdate(HapticsExecutorEventHandler::FromLambda(
            &passes, [&passes](IHapticsExecutor&) { passes.fetch_add(1, std::memory_order_relaxed); }));

        HapticActionSO curve("pattern");
        curve._duration = 0.4f;
        curve._looping = true;
        curve._pingPong = true;
        curve._amplitudeCurve = Engine::AnimationCurve::Linear(0.0f, 0.1f, 1.0f, 0.9f);
        curve.HapticsExecutor = executor;
        curve.Initialize();
        RuntimeHapticAction held(executor);
        curve.Execute(InputSource::LeftHand);
        held.Execute(InputSource::RightHand, 0.3f);

        executor->Initialize();
        clock->RunUntil(WarmUp);
        const double start = ResidentMiB();
        const long long passesAtStart = passes.load();
        clock->RunUntil(Hour);
        const double end = ResidentMiB();
        const float left =
            Engine::HeadsetRuntime::vibration().Current(Engine::ControllerVibration::LeftController).amplitude;
        executor->Dispose();
        curve.Dispose();

        state.counters["rss_start_MiB"] = start;
        state.counters["rss_end_MiB"] = end;
        state.counters["rss_growth_MiB"] = end - start;
        state.counters["passes"] = static_cast<double>(passes.load());
        state.counters["passes_measured"] = static_cast<double>(passes.load() - passesAtStart);
        state.counters["simulated_s"] = Hour;
        benchmark::DoNotOptimize(left);
        Engine::HeadsetRuntime::Reset();
        Engine::Application::Reset();
    }
}
BENCHMARK(BM_HeadsetHapticsAnHourOfPasses)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

} // namespace HapticsMemoryBenchmarks
