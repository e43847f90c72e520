#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "packages/common/timing/MainThreadDispatcher.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/input/haptics/RuntimeHapticAction.h"
#include "packages/input/haptics/ThreadedHapticsExecutor.h"

namespace Verrin::Input {
namespace {

using namespace std::chrono_literals;

struct Drive {
    int pass;
    InputSource source;
    float amplitude;
    float deltaTime;
};

class RecordingThreadedExecutor final : public ThreadedHapticsExecutor {
public:
    explicit RecordingThreadedExecutor(int frequency = 320) : _frequency(frequency) {}
    ~RecordingThreadedExecutor() override { Dispose(); }

    int UpdateFrequency() const override { return _frequency; }
    void ResetHaptics(InputSource source) override {
        std::lock_guard lock(mutex);
        resets.push_back(source);
    }

    std::vector<Drive> Drives() {
        std::lock_guard lock(mutex);
        return drives;
    }
    std::vector<InputSource> Resets() {
        std::lock_guard lock(mutex);
        return resets;
    }
    int Passes() const { return passes.load(); }

    std::atomic<int> passes{0};
    std::atomic<bool> failNext{false};
    std::mutex mutex;
    std::vector<Drive> drives;
    std::vector<InputSource> resets;

protected:
    void ExecuteInternal(InputSource source, float amplitude) override {
        if (failNext.exchange(false)) throw std::runtime_error("device gone");
        std::lock_guard lock(mutex);
        drives.push_back({passes.load(), source, amplitude, DeltaTime()});
    }

private:
    int _frequency;
};

// Counts passes that are not skipped.
void CountPasses(RecordingThreadedExecutor& executor) {
    executor.AddOnUpdate(HapticsExecutorEventHandler::FromLambda(
        &executor, [&executor](IHapticsExecutor&) { executor.passes.fetch_add(1); }));
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(ThreadedHapticsExecutorThreadedTests, DurationEntryCountsForItsMeasuredTime) {
    RecordingThreadedExecutor executor;
    CountPasses(executor);
    executor.Initialize();
    executor.QueueExecuteDuration(InputSource::LeftHand, 0.02f, 0.5f);
    ASSERT_TRUE(WaitFor([&] { return executor.QueuedHaptics().empty(); }));
    const std::vector<Drive> drives = executor.Drives();
    ASSERT_FALSE(drives.empty());
    float total = 0.0f;
    for (const Drive& d : drives) {
        EXPECT_EQ(d.source, InputSource::LeftHand);
        EXPECT_FLOAT_EQ(d.amplitude, 0.5f);
        total += d.deltaTime;
    }
    // Driven in every pass until 0.02 s of measured pass time were taken off, that pass included.
    EXPECT_GE(total, 0.02f);
    EXPECT_LT(total - drives.back().deltaTime, 0.02f);
    ASSERT_TRUE(WaitFor([&] { return !executor.Resets().empty(); }));
    EXPECT_EQ(executor.Resets(), std::vector<InputSource>{InputSource::LeftHand});
}

TEST(ThreadedHapticsExecutorThreadedTests, PauseIsTakenByTheNextPassAndQueueAgesMeanwhile) {
    RecordingThreadedExecutor executor;
    CountPasses(executor);
    executor.Initialize();
    ASSERT_TRUE(WaitFor([&] { return executor.Passes() > 2; }));
    executor.SetIsPaused(true);
    EXPECT_TRUE(executor.IsPaused());
    ASSERT_TRUE(WaitFor([&] { return !executor.Resets().empty(); }));
    EXPECT_EQ(executor.Resets(), std::vector<InputSource>{InputSource::Any});
    const int passesAtPause = executor.Passes();
    for (int i = 0; i < 20; ++i) executor.QueueExecute(InputSource::RightHand, 0.9f);
    ASSERT_TRUE(WaitFor([&] { return executor.QueuedHaptics().empty(); })) << "skipped passes age the queue";
    EXPECT_EQ(executor.Passes(), passesAtPause) << "no listener runs while paused";
    executor.SetIsPaused(false);
    EXPECT_FALSE(executor.IsPaused());
    ASSERT_TRUE(WaitFor([&] { return executor.Passes() > passesAtPause + 3; }));
    EXPECT_TRUE(executor.Drives().empty()) << "nothing queued while paused bursts out on resume";
}

TEST(ThreadedHapticsExecutorThreadedTests, FailedPassEndsTheThreadAndQueueingRestartsIt) {
    Engine::LogCapture log;
    RecordingThreadedExecutor executor;
    CountPasses(executor);
    executor.Initialize();
    executor.failNext = true;
    executor.QueueExecute(InputSource::LeftHand, 0.5f);
    ASSERT_TRUE(WaitFor([&] { return !executor.IsThreadRunning(); }));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "device gone"));
    executor.QueueExecute(InputSource::LeftHand, 0.5f);
    ASSERT_TRUE(WaitFor([&] { return !executor.Drives().empty(); }));
    executor.Dispose();
    EXPECT_FALSE(executor.IsThreadRunning());
    executor.QueueExecute(InputSource::LeftHand, 0.5f);
    EXPECT_FALSE(executor.IsThreadRunning()) << "a disposed executor starts no thread";
}

// The main thread queues, subscribes, mutes, pauses and plays actions while passes run; the sanitizer
// build checks every shared field.
TEST(ThreadedHapticsExecutorThreadedTests, MainThreadWorkRacesNoPass) {
    auto executor = std::make_shared<RecordingThreadedExecutor>(1000);
    CountPasses(*executor);
    HapticActionSO curve("curve");
    curve._duration = 0.01f;
    curve._amplitudeCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    curve.HapticsExecutor = executor;
    curve.Initialize();
    std::atomic<int> finished{0};
    curve.AddListenerOnFinish(HapticActionFinishedEventHandler::FromLambda(
                                  &finished, [&finished](IHapticAction&, InputSource) { finished.fetch_add(1); }),
                              InputSource::LeftHand);
    RuntimeHapticAction runtime(executor);
    executor->Initialize();
    int key = 0;
    for (int i = 0; i < 300; ++i) {
        executor->QueueExecute(InputSource::LeftHand, 0.1f);
        executor->QueueExecuteDuration(InputSource::RightHand, 0.005f, 0.2f);
        auto listener = HapticsExecutorEventHandler::FromLambda(
            &key, [](IHapticsExecutor& e) { e.QueueExecute(InputSource::Head, 0.05f); });
        executor->AddOnUpdate(listener);
        curve.Execute(InputSource::LeftHand, 0.5f);
        runtime.Execute(InputSource::RightHand, 0.3f);
        runtime.SetAmplitudeMultiplier(InputSource::RightHand, 0.4f);
        (void)curve.IsExecuting(InputSource::LeftHand);
        executor->SetAmplitudeMultiplier(i % 7 == 0 ? 0.0f : 1.0f);
        executor->SetIsPaused(i % 11 == 0);
        (void)executor->DeltaTime();
        std::this_thread::sleep_for(100us);
        executor->RemoveOnUpdate(listener);
        if (i % 3 == 0) curve.Stop(InputSource::LeftHand);
        runtime.Stop(InputSource::RightHand);
        Common::MainThreadDispatcher::InvokeQueuedMethods();
    }
    executor->SetIsPaused(false);
    executor->SetAmplitudeMultiplier(1.0f);
    ASSERT_TRUE(WaitFor([&] { return executor->Passes() > 5; }));
    executor->Dispose();
    curve.Dispose();
    Common::MainThreadDispatcher::InvokeQueuedMethods();
    EXPECT_GT(finished.load(), 0);
    EXPECT_FALSE(executor->Drives().empty());
}

// A pattern that ends by itself finishes on the main thread, through the dispatcher.
TEST(ThreadedHapticsExecutorThreadedTests, SelfEndingPatternFinishesOnTheMainThread) {
    auto executor = std::make_shared<RecordingThreadedExecutor>();
    HapticActionSO curve("curve");
    curve._duration = 0.02f;
    curve._amplitudeCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    curve.HapticsExecutor = executor;
    curve.Initialize();
    std::vector<std::thread::id> finishedOn;
    curve.AddListenerOnFinish(HapticActionFinishedEventHandler::FromLambda(
                                  &finishedOn,
                                  [&finishedOn](IHapticAction&, InputSource) {
                                      finishedOn.push_back(std::this_thread::get_id());
                                  }),
                              InputSource::LeftHand);
    executor->Initialize();
    curve.Execute(InputSource::LeftHand);
    // Only the main thread's drain runs the callback, so it never lands on the pass thread.
    ASSERT_TRUE(WaitFor([&] {
        Common::MainThreadDispatcher::InvokeQueuedMethods();
        return !finishedOn.empty();
    }));
    EXPECT_FALSE(curve.IsExecuting(InputSource::LeftHand));
    EXPECT_EQ(finishedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_FALSE(executor->Drives().empty());
    executor->Dispose();
    curve.Dispose();
}

// A device refuses a NaN amplitude; had one reached a pass, the pass thread would have stopped.
TEST(ThreadedHapticsExecutorThreadedTests, EntriesThatAreNotNumbersAreRefusedAndThePassesGoOn) {
    RecordingThreadedExecutor executor;
    executor.Initialize();
    Engine::LogCapture log;
    executor.QueueExecute(InputSource::LeftHand, std::nanf(""));
    executor.QueueExecuteDuration(InputSource::LeftHand, std::nanf(""), 0.5f);
    EXPECT_TRUE(executor.QueuedHaptics().empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    executor.QueueExecute(InputSource::RightHand, 0.5f);
    ASSERT_TRUE(WaitFor([&] { return !executor.Drives().empty(); }));
    EXPECT_EQ(executor.Drives().front().source, InputSource::RightHand);
    executor.Dispose();
}

} // namespace
} // namespace Verrin::Input
