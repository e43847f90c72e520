#include <gtest/gtest.h>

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

    const auto records = HeadsetRuntime::vibration().log().Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].call.controllerMask, 2u);
    EXPECT_EQ(records[2].call.controllerMask, Engine::HeadsetController::All);
    HeadsetRuntime::Reset();
}

} // namespace
} // namespace Verrin::Input
