/*
 * Drives the haptic devices through their public calls and checks two things side by side: the
 * latest state a device reports, and the calls an attached recorder kept. The fixture gives each
 * test a manual clock, so time moves only as a test steps it and recorded times can be compared
 * with exact numbers. Capacities are chosen small enough that the tests fill them and can count
 * what was dropped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/haptics/ControllerVibration.h"
#include "engine/haptics/GamepadRumble.h"
#include "engine/haptics/PhoneHapticEngine.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

class HapticsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Time::SetClock(std::make_shared<ManualClock>());
        // The flag is static and outlives a test; one test below turns it off, so it is turned on
        // again before each.
        PhoneHapticEngine::SetHardwareSupport(true);
    }
    void TearDown() override { Application::Reset(); }
};

TEST_F(HapticsFixture, RumbleClampsPausesAndRecordsEveryCall) {
    GamepadRumble rumble;
    const auto recorder = rumble.AttachRecorder();
    // One step of half a second before the first call, which is why the first record is expected
    // at time 0.5 and frame 1.
    FrameLoop::Step(0.5f);
    rumble.SetMotorSpeeds(0.25f, 1.5f);
    EXPECT_FLOAT_EQ(rumble.lowFrequency(), 0.25f);
    EXPECT_FLOAT_EQ(rumble.highFrequency(), 1.0f);
    rumble.Pause();
    EXPECT_FLOAT_EQ(rumble.lowFrequency(), 0.0f);
    rumble.Resume();
    // 0.25 comes back without being set again, since pausing left the stored speed alone.
    EXPECT_FLOAT_EQ(rumble.lowFrequency(), 0.25f);
    rumble.Reset();
    EXPECT_FLOAT_EQ(rumble.highFrequency(), 0.0f);
    EXPECT_THROW(rumble.SetMotorSpeeds(NAN, 0.0f), ArgumentException);

    const auto records = recorder->Records();
    // Set, pause, resume and reset make four; the call refused for NaN threw before it reached the
    // recorder.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].call.op, RumbleOp::SetMotorSpeeds);
    EXPECT_FLOAT_EQ(records[0].call.highFrequency, 1.5f); // as asked
    EXPECT_EQ(records[1].call.op, RumbleOp::Pause);
    EXPECT_EQ(records[3].call.op, RumbleOp::Reset);
    EXPECT_NEAR(records[0].realtime, 0.5, 1e-9);
    EXPECT_EQ(records[0].frame, 1);
}

// The recorder stays within its capacity however many threads call.
TEST_F(HapticsFixture, VibrationAcceptsCallsFromOtherThreads) {
    ControllerVibration vibration;
    const auto recorder = vibration.AttachRecorder(100);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&vibration] {
            for (int i = 0; i < 100; ++i) vibration.Set(100.0f, 0.5f, ControllerVibration::RightController);
        });
    // All threads must have finished before the counts are read, or the totals would depend on
    // timing.
    for (auto& t : threads) t.join();
    // Four threads make 100 calls each, 400 in all: the first 100 fill the recorder and the other
    // 300 are counted as dropped. Which thread's calls are kept is not fixed, so the checks use
    // only what holds for each of them.
    EXPECT_EQ(recorder->Count(), 100u);
    EXPECT_EQ(recorder->Dropped(), 300u);
    EXPECT_EQ(recorder->Records().front().frame, -1) << "made off the main thread";
    EXPECT_FLOAT_EQ(vibration.Current(ControllerVibration::RightController).frequency, 100.0f);
    EXPECT_FLOAT_EQ(vibration.Current(ControllerVibration::LeftController).amplitude, 0.0f);
}

TEST_F(HapticsFixture, PhoneEnginePlaysPatternsOnlyWhileRunning) {
    auto engine = PhoneHapticEngine::Create();
    const auto recorder = engine->AttachRecorder();
    HapticPattern continuous{{{HapticEventType::Continuous, 0.0f, 1.0f, 0.6f, 0.08f}}};
    HapticPattern tap{{{HapticEventType::Transient, 0.0f, 0.0f, 0.8f, 0.0f}}};
    // The single continuous event starts at 0 and lasts 1 second, so the pattern ends at 1.
    EXPECT_FLOAT_EQ(continuous.Duration(), 1.0f);
    HapticPatternPlayer& looped = engine->CreatePlayer(continuous);
    HapticPatternPlayer& oneShot = engine->CreatePlayer(tap);
    EXPECT_NE(looped.id(), oneShot.id());

    // The refusal comes before anything is recorded, so the list of operations checked below
    // begins with EngineStart.
    EXPECT_THROW(looped.Start(), InvalidOperationException); // not running
    engine->Start();
    // Looping and parameters are set before the player starts, and the expected order below
    // depends on that.
    looped.SetLoopEnabled(true);
    // The loop end is kept as state but is not a recorded operation, so it does not appear in the
    // list below.
    looped.SetLoopEnd(0.0f);
    const HapticDynamicParameter params[] = {{HapticDynamicParameterId::IntensityControl, 0.5f},
                                             {HapticDynamicParameterId::SharpnessControl, 2.0f}};
    looped.SendParameters(params);
    looped.Start();
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_FLOAT_EQ(looped.intensityControl(), 0.5f);
    // 2 was sent and is clamped to 1.
    EXPECT_FLOAT_EQ(looped.sharpnessControl(), 1.0f);

    engine->Stop(); // stops its players
    EXPECT_FALSE(looped.isPlaying());
    engine->Destroy();
    // A destroyed engine cannot be started again; both refused calls leave EngineDestroy as the
    // last record.
    EXPECT_THROW(engine->Start(), InvalidOperationException);
    EXPECT_THROW(engine->CreatePlayer(tap), InvalidOperationException);

    std::vector<PhoneHapticOp> ops;
    for (const auto& r : recorder->Records()) ops.push_back(r.call.op);
    EXPECT_EQ(ops, (std::vector<PhoneHapticOp>{PhoneHapticOp::EngineStart, PhoneHapticOp::SetLoop, PhoneHapticOp::SendParameters,
                                               PhoneHapticOp::PlayerStart, PhoneHapticOp::EngineStop,
                                               PhoneHapticOp::EngineDestroy}));
    // Index 3 is the PlayerStart; engine calls carry player 0, while player ids start at 1.
    EXPECT_EQ(recorder->Records()[3].call.player, looped.id());
    // The counts keep only what succeeded: the refused start is not one of them.
    EXPECT_EQ(engine->CallCount(PhoneHapticOp::EngineStart), 1u);
    EXPECT_EQ(engine->CallCount(PhoneHapticOp::EngineDestroy), 1u);
    EXPECT_EQ(looped.CallCount(PhoneHapticOp::PlayerStart), 1u);
    EXPECT_EQ(oneShot.CallCount(PhoneHapticOp::PlayerStart), 0u);

    PhoneHapticEngine::SetHardwareSupport(false);
    EXPECT_FALSE(PhoneHapticEngine::SupportsHaptics());
    EXPECT_THROW(PhoneHapticEngine::Create(), NotSupportedException);
}

// A device keeps its state, never its calls: only an attached recorder sees them, up to its capacity.
TEST_F(HapticsFixture, CallsAreKeptOnlyWhileARecorderIsAttachedAndOnlyUpToItsCapacity) {
    ControllerVibration vibration;
    // The last amplitude is 0.1 * 9 = 0.9, which the left controller must still report at the end
    // of the right controller's calls.
    for (int i = 0; i < 10; ++i) vibration.Set(100.0f, 0.1f * i, ControllerVibration::LeftController);
    auto recorder = vibration.AttachRecorder(3);
    EXPECT_EQ(recorder->capacity(), 3u);
    EXPECT_EQ(recorder->Count(), 0u) << "calls before the recorder came are not kept";
    // Amplitudes 0, 0.2, 0.4, 0.6 and 0.8 against a capacity of 3: the first three are kept, two
    // are dropped, and the state ends at 0.8.
    for (int i = 0; i < 5; ++i) vibration.Set(50.0f, 0.2f * i, ControllerVibration::RightController);
    const auto records = recorder->Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_FLOAT_EQ(records[0].call.amplitude, 0.0f); // the first calls are kept, the later ones counted
    EXPECT_FLOAT_EQ(records[2].call.amplitude, 0.4f);
    EXPECT_EQ(recorder->Dropped(), 2u);
    EXPECT_FLOAT_EQ(vibration.Current(ControllerVibration::RightController).amplitude, 0.8f);
    EXPECT_FLOAT_EQ(vibration.Current(ControllerVibration::LeftController).amplitude, 0.9f);

    // Clearing empties the records and the dropped count together, so the zero expected after
    // detaching is not left over from earlier calls.
    recorder->Clear();
    EXPECT_EQ(recorder->Dropped(), 0u);
    vibration.DetachRecorder();
    vibration.Set(1.0f, 1.0f, ControllerVibration::LeftController);
    EXPECT_EQ(recorder->Count(), 0u) << "a detached recorder hears nothing";

    // A new recorder replaces the old; a reset stills the controllers and detaches it.
    auto replaced = vibration.AttachRecorder();
    auto current = vibration.AttachRecorder();
    vibration.Set(2.0f, 0.5f, ControllerVibration::LeftController);
    // The test still holds the replaced recorder, so it can be read, but the call went only to the
    // newer one.
    EXPECT_EQ(replaced->Count(), 0u);
    EXPECT_EQ(current->Count(), 1u);
    vibration.Reset();
    EXPECT_FLOAT_EQ(vibration.Current(ControllerVibration::LeftController).amplitude, 0.0f);
    vibration.Set(3.0f, 0.5f, ControllerVibration::LeftController);
    // Still 1 after both the reset and the call that follows it: neither reached the recorder.
    EXPECT_EQ(current->Count(), 1u);

    GamepadRumble rumble;
    rumble.SetMotorSpeeds(0.5f, 0.5f);
    auto rumbleRecorder = rumble.AttachRecorder(1);
    rumble.Pause();
    rumble.Resume();
    // With room for one call, the pause is kept and the resume is dropped.
    EXPECT_EQ(rumbleRecorder->Count(), 1u);
    EXPECT_EQ(rumbleRecorder->Dropped(), 1u);
    rumble.DetachRecorder();
    rumble.Reset();
    // The reset came after detaching, so it is not even counted as dropped.
    EXPECT_EQ(rumbleRecorder->Dropped(), 1u);
}

} // namespace
} // namespace Engine
