#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "packages/common/timing/MainThreadDispatcher.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/input/haptics/RuntimeHapticAction.h"
#include "packages/input/haptics/ThreadedHapticsExecutor.h"
#include "packages/input/haptics/testing/SteppedPassClock.h"

namespace Verrin::Input {
namespace {

using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""us;

using Tests::SteppedPassClock;

struct Drive {
    int pass;
    InputSource source;
    float amplitude;
    float deltaTime;
    // What was queued while the device was driven (only when the test asks for it).
    std::vector<ExecutedHaptic> queued;
};

class RecordingThreadedExecutor final : public ThreadedHapticsExecutor {
public:
    explicit RecordingThreadedExecutor(int frequency = 320) : _frequency(frequency) {}
    ~RecordingThreadedExecutor() override { Dispose(); }

    int UpdateFrequency() const override { return _frequency; }
    void ResetHaptics(InputSource source) override {
        // A back-end may queue from its reset: the pass must not hold the queue lock here.
        if (queueOnReset.exchange(false)) QueueExecute(InputSource::Head, 0.25f);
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
    std::atomic<bool> readQueueWhileDriving{false};
    std::atomic<bool> queueOnReset{false};
    std::mutex mutex;
    std::vector<Drive> drives;
    std::vector<InputSource> resets;

protected:
    void ExecuteInternal(InputSource source, float amplitude) override {
        if (failNext.exchange(false)) throw std::runtime_error("device gone");
        std::vector<ExecutedHaptic> queued;
        if (readQueueWhileDriving) queued = QueuedHaptics();
        std::lock_guard lock(mutex);
        drives.push_back({passes.load(), source, amplitude, DeltaTime(), std::move(queued)});
    }

private:
    int _frequency;
    PassThreadGuard _passThreadGuard{*this};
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

// The passes come at uneven, chosen times, as on a loaded machine. The time taken off the entry in each
// pass is the delta that pass's drive sees, and the entry stays queued until its last pass has driven it,
// so whoever sees it gone sees all its drives.
TEST(ThreadedHapticsExecutorThreadedTests, DurationEntryCountsForItsMeasuredTime) {
    auto clock = std::make_shared<SteppedPassClock>();
    RecordingThreadedExecutor executor;
    executor.SetPassClock(clock);
    executor.readQueueWhileDriving = true;
    executor.Initialize();
    clock->Pass(0.5); // the thread's first pass measures 0
    EXPECT_FLOAT_EQ(executor.DeltaTime(), 0.0f);
    executor.QueueExecuteDuration(InputSource::LeftHand, 0.02f, 0.5f);

    const float deltas[] = {0.004f, 0.0031f, 0.0065f, 0.0029f, 0.0048f, 0.009f};
    std::size_t passes = 0;
    while (!executor.QueuedHaptics().empty()) {
        ASSERT_LT(passes, std::size(deltas)) << "the entry outlived its 0.02 s";
        clock->Pass(deltas[passes++]);
    }
    EXPECT_EQ(passes, 5u) << "0.02 s are reached in the fifth pass";

    const std::vector<Drive> drives = executor.Drives();
    ASSERT_EQ(drives.size(), passes);
    float driven = 0.0f;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const Drive& d = drives[i];
        EXPECT_EQ(d.source, InputSource::LeftHand);
        EXPECT_FLOAT_EQ(d.amplitude, 0.5f);
        EXPECT_FLOAT_EQ(d.deltaTime, deltas[i]);
        driven += d.deltaTime;
        // The entry as it stood while this drive ran: charged exactly what has been driven.
        ASSERT_EQ(d.queued.size(), 1u) << "drive " << i << " ran after its entry had left the queue";
        EXPECT_NEAR(0.02f - d.queued[0].timeRemaining, driven, 1e-6f) << "drive " << i;
    }
    EXPECT_GE(driven, 0.02f);
    EXPECT_LT(driven - drives.back().deltaTime, 0.02f);

    EXPECT_TRUE(executor.Resets().empty());
    clock->Pass(0.003);
    EXPECT_EQ(executor.Resets(), std::vector<InputSource>{InputSource::LeftHand});
    EXPECT_EQ(executor.Drives().size(), passes);
}

// The pass resets a source that fell silent without the queue lock, so the back-end's reset may queue.
TEST(ThreadedHapticsExecutorThreadedTests, ResetsRunWithTheQueueUnlocked) {
    auto clock = std::make_shared<SteppedPassClock>();
    RecordingThreadedExecutor executor;
    executor.SetPassClock(clock);
    executor.Initialize();
    executor.QueueExecute(InputSource::LeftHand, 0.5f);
    clock->Pass(0.003);
    executor.queueOnReset = true;
    clock->Pass(0.003); // the queue is empty: LeftHand is reset, and the reset queues for the head
    EXPECT_EQ(executor.Resets(), std::vector<InputSource>{InputSource::LeftHand});
    clock->Pass(0.003);
    const std::vector<Drive> drives = executor.Drives();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[1].source, InputSource::Head);
    EXPECT_FLOAT_EQ(drives[1].amplitude, 0.25f);
}

// A multiplier that is not a finite number would make every pass drive NaN, which a device refuses,
// ending the pass thread again after every restart.
TEST(ThreadedHapticsExecutorThreadedTests, MultipliersThatAreNotFiniteAreRefusedAndThePassesGoOn) {
    auto clock = std::make_shared<SteppedPassClock>();
    RecordingThreadedExecutor executor;
    executor.SetPassClock(clock);
    executor.Initialize();
    executor.SetAmplitudeMultiplier(0.5f);
    Engine::LogCapture log;
    for (float bad : {std::nanf(""), INFINITY, -INFINITY}) executor.SetAmplitudeMultiplier(bad);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);
    EXPECT_FLOAT_EQ(executor.AmplitudeMultiplier(), 0.5f);
    EXPECT_TRUE(executor.Resets().empty()) << "a refused value mutes nothing";
    executor.QueueExecute(InputSource::LeftHand, 0.8f);
    executor.QueueExecute(InputSource::RightHand, 0.0f);
    clock->Pass(0.003);
    const std::vector<Drive> drives = executor.Drives();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_FLOAT_EQ(drives[0].amplitude, 0.4f);
    EXPECT_FLOAT_EQ(drives[1].amplitude, 0.0f);
    EXPECT_TRUE(executor.IsThreadRunning());
}

// A back-end that never calls Dispose: its guard, destroyed before the rest of it, ends the pass thread
// while the overrides and the members they use are still there.
class UndisposedExecutor final : public ThreadedHapticsExecutor {
public:
    struct Calls {
        std::atomic<bool> membersGone{false};
        std::atomic<int> afterMembersGone{0};
        std::atomic<int> drives{0};
    };
    explicit UndisposedExecutor(std::shared_ptr<Calls> calls) : _members{std::move(calls), *this} {}

    int UpdateFrequency() const override {
        Note();
        return 1000;
    }
    void ResetHaptics(InputSource) override { Note(); }

protected:
    void ExecuteInternal(InputSource, float) override {
        Note();
        _members.calls->drives.fetch_add(1);
    }

private:
    void Note() const {
        if (_members.calls->membersGone) _members.calls->afterMembersGone.fetch_add(1);
    }
    // Stands for the back-end's own state: it goes right after the guard. A pass thread still running
    // then would call an override soon (every pass asks for the frequency); it waits for that call.
    struct Members {
        std::shared_ptr<Calls> calls;
        const ThreadedHapticsExecutor& owner;
        ~Members() {
            calls->membersGone = true;
            while (owner.IsThreadRunning() && calls->afterMembersGone.load() == 0) std::this_thread::yield();
        }
    };
    Members _members;
    PassThreadGuard _passThreadGuard{*this};
};

class UnguardedExecutor final : public ThreadedHapticsExecutor {
public:
    int UpdateFrequency() const override { return 1000; }
    void ResetHaptics(InputSource) override {}

protected:
    void ExecuteInternal(InputSource, float) override {}
};

TEST(ThreadedHapticsExecutorThreadedTests, BackEndDestroyedWithoutDisposeEndsItsPassThreadFirst) {
    auto calls = std::make_shared<UndisposedExecutor::Calls>();
    for (int round = 0; round < 20; ++round) {
        auto executor = std::make_unique<UndisposedExecutor>(calls);
        executor->Initialize();
        executor->QueueExecuteDuration(InputSource::LeftHand, 100.0f, 0.5f);
        const int drivesBefore = calls->drives.load();
        ASSERT_TRUE(WaitFor([&] { return calls->drives.load() > drivesBefore; }));
        executor.reset(); // mid-stream: the thread is sleeping or inside a pass
        EXPECT_EQ(calls->afterMembersGone.load(), 0) << "a pass reached a back-end that was going";
        calls->membersGone = false;
    }

    // Without a guard nothing could end the thread in time, so none starts.
    UnguardedExecutor unguarded;
    EXPECT_THROW(unguarded.Initialize(), Engine::InvalidOperationException);
    EXPECT_THROW(unguarded.QueueExecute(InputSource::LeftHand, 0.5f), Engine::InvalidOperationException);
    EXPECT_FALSE(unguarded.IsThreadRunning());
    EXPECT_EQ(unguarded.QueuedHaptics().size(), 1u) << "the entry is kept";
}

TEST(ThreadedHapticsExecutorThreadedTests, PassClockIsReplacedOnlyWhileNoPassThreadRuns) {
    RecordingThreadedExecutor executor;
    EXPECT_THROW(executor.SetPassClock(nullptr), Engine::ArgumentNullException);
    executor.Initialize();
    EXPECT_THROW(executor.SetPassClock(std::make_shared<SteppedPassClock>()), Engine::InvalidOperationException);
    executor.Dispose();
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
