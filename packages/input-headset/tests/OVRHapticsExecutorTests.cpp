#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/haptics/ControllerVibration.h"
#include "engine/input/HeadsetRuntime.h"
#include "packages/input-headset/OVR_HapticsExecutor.h"

namespace Verrin::Input {
namespace {

using Engine::ControllerVibration;
using Engine::HeadsetRuntime;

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
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (seen < 0.75f && std::chrono::steady_clock::now() < deadline) {
            seen = HeadsetRuntime::vibration().Current(ControllerVibration::LeftController).amplitude;
            std::this_thread::sleep_for(100us);
        }
        EXPECT_FLOAT_EQ(seen, 0.75f);
        executor.Dispose();
        // The game clock is the main thread's: the pass thread's calls are recorded without a time.
        const auto records = recorder->Records();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.front().frame, -1);
    }
    HeadsetRuntime::Reset();
}

} // namespace
} // namespace Verrin::Input
