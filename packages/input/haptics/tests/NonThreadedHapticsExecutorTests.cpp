/*
 * Runs the executor's passes by hand with chosen time steps and records what reaches the device
 * overrides. A pass calls the update listeners, sums the queued amplitudes per source, scales and
 * clamps the sums and drives each source once; entries whose time is spent then leave the queue. A
 * source that falls silent is reset in the next pass that runs. Muting or pausing resets at once
 * and skips listeners and drives, while the queue goes on ageing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "packages/input/haptics/NonThreadedHapticsExecutor.h"

namespace Verrin::Input {
namespace {

// Makes RunPass callable so that a test decides when a pass happens and how long it lasts. Driven
// values are cleared before each pass, but resets and queue sizes pile up over the executor's
// life, so expectations on those cover all passes so far.
class RecordingExecutor final : public NonThreadedHapticsExecutor {
public:
    int UpdateFrequency() const override { return 60; }
    void ResetHaptics(InputSource source) override { resets.push_back(source); }
    using NonThreadedHapticsExecutor::RunPass;

    std::vector<std::pair<InputSource, float>> driven;
    std::vector<InputSource> resets;
    // Entries queued while each drive ran.
    std::vector<std::size_t> queuedWhileDriving;
    // Queued from inside the next drive, as a back-end may.
    std::optional<std::pair<InputSource, float>> queueWhileDriving;

    // One pass; returns what it drove.
    std::vector<std::pair<InputSource, float>> Pass(float dt = 0.01f) {
        driven.clear();
        RunPass(dt);
        return driven;
    }

protected:
    void ExecuteInternal(InputSource source, float amplitude) override {
        driven.emplace_back(source, amplitude);
        // Taken before the extra entry is queued below, so the size is the one this drive started
        // with.
        queuedWhileDriving.push_back(QueuedHaptics().size());
        if (queueWhileDriving) {
            QueueExecuteDuration(queueWhileDriving->first, 1.0f, queueWhileDriving->second);
            // Cleared after one use, or each later drive would queue another entry.
            queueWhileDriving.reset();
        }
    }
};

using Driven = std::vector<std::pair<InputSource, float>>;

TEST(NonThreadedHapticsExecutorTests, SumsScalesAndClampsPerSource) {
    struct Case {
        std::vector<float> amplitudes;
        float multiplier;
        float expected;
    };
    // The sum is scaled first and clamped after: (0.4 + 0.3) * 0.5 = 0.35, and 0.8 + 0.8 = 1.6
    // becomes 1. A negative sum is raised to 0 and still driven, whereas a negative multiplier
    // counts as muted.
    const Case cases[] = {{{0.4f, 0.3f}, 1.0f, 0.7f}, {{0.4f, 0.3f}, 0.5f, 0.35f}, {{0.8f, 0.8f}, 1.0f, 1.0f},
                          {{-0.5f}, 1.0f, 0.0f},       {{0.5f}, -2.0f, 0.0f}};
    for (const Case& c : cases) {
        RecordingExecutor executor;
        executor.SetAmplitudeMultiplier(c.multiplier);
        for (float a : c.amplitudes) executor.QueueExecute(InputSource::LeftHand, a);
        // An entry of amplitude 0 still makes its source count as driven, hence the two drives
        // expected below.
        executor.QueueExecute(InputSource::RightHand, 0.0f);
        const Driven driven = executor.Pass();
        if (c.multiplier <= 0.0f) {
            EXPECT_TRUE(driven.empty()) << "a muted executor drives nothing";
            continue;
        }
        ASSERT_EQ(driven.size(), 2u);
        EXPECT_EQ(driven[0].first, InputSource::LeftHand);
        EXPECT_FLOAT_EQ(driven[0].second, c.expected);
    }
}

TEST(NonThreadedHapticsExecutorTests, DurationEntryCountsUntilItsTimeRunsOutThatPassIncluded) {
    RecordingExecutor executor;
    executor.QueueExecuteDuration(InputSource::LeftHand, 0.02f, 0.5f);
    int passes = 0;
    while (!executor.Pass(0.003f).empty()) ++passes;
    // 0.02 s less 0.003 s a pass reaches 0 or below in the seventh pass.
    EXPECT_EQ(passes, 7);
    EXPECT_TRUE(executor.QueuedHaptics().empty());
    // The eighth pass, which ended the loop, drove nothing, so the last recorded size belongs to
    // the seventh.
    EXPECT_EQ(executor.queuedWhileDriving.back(), 1u) << "the entry leaves after its last drive";
}

// A pass drops the entries it spent after driving them; what was queued meanwhile stays.
TEST(NonThreadedHapticsExecutorTests, EntriesQueuedWhileAPassDrivesOutliveTheSpentOnes) {
    RecordingExecutor executor;
    executor.QueueExecute(InputSource::LeftHand, 0.1f);
    executor.QueueExecuteDuration(InputSource::RightHand, 0.05f, 0.2f);
    executor.QueueExecute(InputSource::LeftHand, 0.3f);
    executor.queueWhileDriving = {InputSource::Head, 0.6f};
    EXPECT_EQ(executor.Pass(), (Driven{{InputSource::LeftHand, 0.4f}, {InputSource::RightHand, 0.2f}}));
    // Three entries make two drives, because both LeftHand entries are summed into one. The first
    // drive sees 3 entries and queues Head, so the second sees 4.
    EXPECT_EQ(executor.queuedWhileDriving, (std::vector<std::size_t>{3u, 4u}));
    const auto& queued = executor.QueuedHaptics();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].inputSource, InputSource::RightHand);
    // Head was queued too late for the pass that was driving and waits for the next one. Dropping
    // the spent entries by the queue's size after the drives would lose it.
    EXPECT_EQ(queued[1].inputSource, InputSource::Head);
    EXPECT_EQ(executor.Pass(), (Driven{{InputSource::RightHand, 0.2f}, {InputSource::Head, 0.6f}}));
}

TEST(NonThreadedHapticsExecutorTests, EntriesMovedIntoFreedSlotsStillCountInThatPass) {
    RecordingExecutor executor;
    executor.QueueExecute(InputSource::LeftHand, 0.1f);
    executor.QueueExecute(InputSource::LeftHand, 0.2f);
    executor.QueueExecuteDuration(InputSource::RightHand, 1.0f, 0.3f);
    executor.QueueExecute(InputSource::Head, 0.4f);
    // Two spent entries stand before RightHand and Head. A removal that moved a later entry into a
    // freed slot and then stepped past it would leave that source out of the sums.
    const Driven driven = executor.Pass();
    ASSERT_EQ(driven.size(), 3u);
    // Collected by source, so the test doesn't depend on the order of the drives.
    float left = 0, right = 0, head = 0;
    for (auto [source, amplitude] : driven) {
        if (source == InputSource::LeftHand) left = amplitude;
        if (source == InputSource::RightHand) right = amplitude;
        if (source == InputSource::Head) head = amplitude;
    }
    EXPECT_FLOAT_EQ(left, 0.3f);
    EXPECT_FLOAT_EQ(right, 0.3f);
    EXPECT_FLOAT_EQ(head, 0.4f);
    EXPECT_EQ(executor.QueuedHaptics().size(), 1u);
}

TEST(NonThreadedHapticsExecutorTests, SilentSourcesAreResetOnceAndNeverDrivenOnesNever) {
    RecordingExecutor executor;
    executor.QueueExecute(InputSource::LeftHand, 0.5f);
    executor.QueueExecute(InputSource::RightHand, 0.5f);
    executor.Pass();
    EXPECT_TRUE(executor.resets.empty());
    executor.QueueExecute(InputSource::RightHand, 0.5f);
    executor.Pass();
    // LeftHand was driven in the first pass but not in the second, which resets it. RightHand was
    // queued again and is left alone.
    EXPECT_EQ(executor.resets, std::vector<InputSource>{InputSource::LeftHand});
    executor.Pass();
    executor.Pass();
    // The third pass resets RightHand and the fourth adds nothing. Head was never driven and so is
    // never reset.
    EXPECT_EQ(executor.resets, (std::vector<InputSource>{InputSource::LeftHand, InputSource::RightHand}));
}

TEST(NonThreadedHapticsExecutorTests, MuteAndPauseResetAtOnceAndSkipListeners) {
    RecordingExecutor executor;
    int calls = 0;
    executor.AddOnUpdate(HapticsExecutorEventHandler::FromLambda(&calls, [&calls](IHapticsExecutor&) { ++calls; }));
    executor.SetAmplitudeMultiplier(0.0f);
    // No pass has run yet, so the reset comes from the setter itself, as a single call for Any.
    EXPECT_EQ(executor.resets, std::vector<InputSource>{InputSource::Any});
    executor.Pass();
    EXPECT_EQ(calls, 0);
    executor.SetAmplitudeMultiplier(1.0f);
    executor.SetIsPaused(true);
    // Unmuting adds no reset; the second one comes from pausing.
    EXPECT_EQ(executor.resets, (std::vector<InputSource>{InputSource::Any, InputSource::Any}));
    executor.Pass();
    EXPECT_EQ(calls, 0);
    executor.SetIsPaused(false);
    executor.Pass();
    EXPECT_EQ(calls, 1);
}

// Skipped passes still age the queue: nothing bursts out on resume, and a long entry resumes with
// what is left of its time.
TEST(NonThreadedHapticsExecutorTests, QueueAgesWhilePausedOrMuted) {
    for (bool pause : {true, false}) {
        RecordingExecutor executor;
        if (pause) {
            executor.SetIsPaused(true);
        } else {
            executor.SetAmplitudeMultiplier(0.0f);
        }
        for (int i = 0; i < 5; ++i) {
            executor.QueueExecute(InputSource::LeftHand, 0.3f);
            executor.Pass(0.01f);
        }
        // Two skipped passes leave 0.015 s of the 0.035 s. The first pass after resuming leaves
        // 0.005 s, the second uses that up and still drives, and the third finds nothing.
        executor.QueueExecuteDuration(InputSource::RightHand, 0.035f, 0.5f);
        executor.Pass(0.01f);
        executor.Pass(0.01f);
        EXPECT_EQ(executor.QueuedHaptics().size(), 1u) << "one-pass entries were dropped while skipped";
        if (pause) {
            executor.SetIsPaused(false);
        } else {
            executor.SetAmplitudeMultiplier(1.0f);
        }
        EXPECT_EQ(executor.Pass(0.01f), (Driven{{InputSource::RightHand, 0.5f}}));
        EXPECT_EQ(executor.Pass(0.01f), (Driven{{InputSource::RightHand, 0.5f}}));
        EXPECT_TRUE(executor.Pass(0.01f).empty()) << "the entry aged 0.02 s while skipped";
    }
}

TEST(NonThreadedHapticsExecutorTests, QueueIsBoundedAndSaysSoOnce) {
    Engine::LogCapture log;
    RecordingExecutor executor;
    for (std::size_t i = 0; i < HapticsQueue::MaxEntries + 10; ++i) executor.QueueExecute(InputSource::LeftHand, 0.0f);
    EXPECT_EQ(executor.QueuedHaptics().size(), HapticsQueue::MaxEntries);
    // Ten entries came after the queue was full, but only one warning is logged for them.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    // The pass spends the one-pass entries and so makes room for new ones.
    executor.Pass();
    executor.QueueExecute(InputSource::LeftHand, 0.5f);
    EXPECT_EQ(executor.QueuedHaptics().size(), 1u);
}

TEST(NonThreadedHapticsExecutorTests, FailingListenerIsLoggedAndOthersRun) {
    Engine::LogCapture log;
    RecordingExecutor executor;
    int key = 0;
    executor.AddOnUpdate(HapticsExecutorEventHandler::FromLambda(
        &key, [](IHapticsExecutor&) { throw std::runtime_error("listener broke"); }));
    executor.AddOnUpdate(HapticsExecutorEventHandler::FromLambda(
        &executor, [](IHapticsExecutor& e) { e.QueueExecute(InputSource::Head, 0.25f); }));
    // The entry queued by the second listener is driven in the same pass, so listeners run before
    // the amplitudes are summed. The first listener's exception must not keep that from happening.
    EXPECT_EQ(executor.Pass(), (Driven{{InputSource::Head, 0.25f}}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "listener broke"));
}

// Infinite amplitudes of both signs would sum to NaN.
TEST(NonThreadedHapticsExecutorTests, EntriesThatAreNotNumbersAreRefusedWithAnError) {
    RecordingExecutor executor;
    Engine::LogCapture log;
    executor.QueueExecute(InputSource::LeftHand, std::nanf(""));
    executor.QueueExecute(InputSource::LeftHand, INFINITY);
    executor.QueueExecuteDuration(InputSource::LeftHand, 1.0f, -INFINITY);
    // A NaN time stays NaN however much is taken off it, and it compares false with 0, so it could
    // not be counted down like a real duration.
    executor.QueueExecuteDuration(InputSource::LeftHand, std::nanf(""), 0.5f);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 4u);
    EXPECT_TRUE(executor.Pass().empty());
}

TEST(NonThreadedHapticsExecutorTests, MultipliersThatAreNotFiniteAreRefusedWithAnError) {
    for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        RecordingExecutor executor;
        executor.SetAmplitudeMultiplier(0.5f);
        // The capture begins after the valid 0.5 is set, so the single error belongs to the
        // refused value.
        Engine::LogCapture log;
        executor.SetAmplitudeMultiplier(bad);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << bad;
        EXPECT_FLOAT_EQ(executor.AmplitudeMultiplier(), 0.5f) << bad;
        EXPECT_TRUE(executor.resets.empty()) << "a refused value mutes nothing";
        executor.QueueExecute(InputSource::LeftHand, 0.8f);
        executor.QueueExecute(InputSource::RightHand, 0.0f);
        // 0.8 * 0.5 = 0.4 shows the old multiplier still at work, and the drive of RightHand at 0
        // shows that the executor isn't muted.
        EXPECT_EQ(executor.Pass(), (Driven{{InputSource::LeftHand, 0.4f}, {InputSource::RightHand, 0.0f}})) << bad;
    }
}

} // namespace
} // namespace Verrin::Input
