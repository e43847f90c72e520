/*
 * Checks that OVR_HapticsExecutor sends vibration to the controller that belongs to an input
 * source, when called directly and from its own pass thread. The controllers are static state of
 * HeadsetRuntime shared by the tests, so each test resets it at both ends. The threaded tests keep
 * the executor in an inner block, which destroys it before the final reset.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/haptics/ControllerVibration.h"
#include "engine/input/HeadsetRuntime.h"
#include "packages/input-headset/OVR_HapticsExecutor.h"
#include "packages/input/haptics/testing/SteppedPassClock.h"

namespace Verrin::Input {
namespace {

using Engine::ControllerVibration;
using Engine::HeadsetRuntime;

// Makes ExecuteInternal callable from a test, so that one pass can be driven without starting the
// thread.
class DrivenExecutor final : public OVR_HapticsExecutor {
public:
    using OVR_HapticsExecutor::ExecuteInternal;
};

TEST(OVR_HapticsExecutor, DrivesTheSourcesControllerAtAHundredAndResetsItToZero) {
    HeadsetRuntime::Reset();
    const auto recorder = HeadsetRuntime::vibration().AttachRecorder();
    DrivenExecutor executor;
    EXPECT_EQ(executor.UpdateFrequency(), 320);

    executor.ExecuteInternal(InputSource::RightHand, 0.5f);
    Engine::VibrationState right = HeadsetRuntime::vibration().Current(ControllerVibration::RightController);
    EXPECT_FLOAT_EQ(right.frequency, 100.0f);
    EXPECT_FLOAT_EQ(right.amplitude, 0.5f);
    EXPECT_FLOAT_EQ(HeadsetRuntime::vibration().Current(ControllerVibration::LeftController).amplitude, 0.0f);

    executor.ResetHaptics(InputSource::RightHand);
    right = HeadsetRuntime::vibration().Current(ControllerVibration::RightController);
    EXPECT_FLOAT_EQ(right.frequency, 0.0f);
    EXPECT_FLOAT_EQ(right.amplitude, 0.0f);

    // Any reaches both controllers with a single call whose mask is All, not with one call per
    // hand. Together with the first drive and the reset that makes the three records counted
    // below.
    executor.ExecuteInternal(InputSource::Any, 0.25f);
    EXPECT_FLOAT_EQ(HeadsetRuntime::vibration().Current(ControllerVibration::LeftController).amplitude, 0.25f);
    EXPECT_FLOAT_EQ(HeadsetRuntime::vibration().Current(ControllerVibration::RightController).amplitude, 0.25f);

    const auto records = recorder->Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].call.controllerMask, 2u);
    EXPECT_EQ(records[2].call.controllerMask, Engine::HeadsetController::All);
    HeadsetRuntime::Reset();
}

// The pass thread drives the controllers while the main thread reads them (run under the thread sanitizer).
TEST(OVR_HapticsExecutorThreaded, ThePassThreadDrivesTheControllerWhileTheMainThreadReadsIt) {
    using namespace std::chrono_literals;
    HeadsetRuntime::Reset();
    {
        const auto recorder = HeadsetRuntime::vibration().AttachRecorder();
        OVR_HapticsExecutor executor;
        executor.Initialize();
        executor.QueueExecuteDuration(InputSource::LeftHand, 5.0f, 0.75f);
        float seen = 0.0f;
        // The drive happens on another thread at a time the test cannot know, so it polls; the
        // deadline turns a drive that never comes into a failed expectation instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (seen < 0.75f && std::chrono::steady_clock::now() < deadline) {
            seen = HeadsetRuntime::vibration().Current(ControllerVibration::LeftController).amplitude;
            std::this_thread::sleep_for(100us);
        }
        EXPECT_FLOAT_EQ(seen, 0.75f);
        // Disposed before the records are read, so that the executor is finished with the
        // controllers by then.
        executor.Dispose();
        // The game clock is the main thread's: the pass thread's calls are recorded without a time.
        const auto records = recorder->Records();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.front().frame, -1);
    }
    HeadsetRuntime::Reset();
}

// The controllers refuse a NaN amplitude: had the multiplier taken NaN, every pass would throw and the
// pass thread would end again after every restart.
TEST(OVR_HapticsExecutorThreaded, AMultiplierThatIsNotFiniteIsRefusedAndTheControllersGoOnVibrating) {
    HeadsetRuntime::Reset();
    {
        auto clock = std::make_shared<Tests::SteppedPassClock>();
        OVR_HapticsExecutor executor;
        // The stepped clock is put in before Initialize() starts the work, so that passes happen
        // when the test calls Pass().
        executor.SetPassClock(clock);
        executor.Initialize();
        Engine::LogCapture log;
        executor.SetAmplitudeMultiplier(std::nanf(""));
        executor.SetAmplitudeMultiplier(INFINITY);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
        // Both refused values leave the multiplier at 1, so the queued 0.75 reaches the controller
        // unchanged.
        EXPECT_FLOAT_EQ(executor.AmplitudeMultiplier(), 1.0f);
        executor.QueueExecuteDuration(InputSource::LeftHand, 1.0f, 0.75f);
        // The three steps add up to 0.009, far less than the queued duration of 1, so the
        // vibration is still on when it is read.
        for (int i = 0; i < 3; ++i) clock->Pass(0.003);
        EXPECT_FLOAT_EQ(HeadsetRuntime::vibration().Current(ControllerVibration::LeftController).amplitude, 0.75f);
        // An exception in a pass could be hidden by a restart of the thread, so the log is checked
        // as well as the running flag.
        EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
        EXPECT_TRUE(executor.IsThreadRunning());
    }
    HeadsetRuntime::Reset();
}

} // namespace
} // namespace Verrin::Input
