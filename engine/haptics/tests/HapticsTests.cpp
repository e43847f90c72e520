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
        PhoneHapticEngine::SetHardwareSupport(true);
    }
    void TearDown() override { Application::Reset(); }
};

TEST_F(HapticsFixture, RumbleClampsPausesAndRecordsEveryCall) {
    GamepadRumble rumble;
    FrameLoop::Step(0.5f);
    rumble.SetMotorSpeeds(0.25f, 1.5f);
    EXPECT_FLOAT_EQ(rumble.lowFrequency(), 0.25f);
    EXPECT_FLOAT_EQ(rumble.highFrequency(), 1.0f);
    rumble.Pause();
    EXPECT_FLOAT_EQ(rumble.lowFrequency(), 0.0f);
    rumble.Resume();
    EXPECT_FLOAT_EQ(rumble.lowFrequency(), 0.25f);
    rumble.Reset();
    EXPECT_FLOAT_EQ(rumble.highFrequency(), 0.0f);
    EXPECT_THROW(rumble.SetMotorSpeeds(NAN, 0.0f), ArgumentException);

    const auto records = rumble.log().Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].call.op, RumbleOp::SetMotorSpeeds);
    EXPECT_FLOAT_EQ(records[0].call.highFrequency, 1.5f); // as asked
    EXPECT_EQ(records[1].call.op, RumbleOp::Pause);
    EXPECT_EQ(records[3].call.op, RumbleOp::Reset);
    EXPECT_NEAR(records[0].realtime, 0.5, 1e-9);
    EXPECT_EQ(records[0].frame, 1);
}

TEST_F(HapticsFixture, VibrationAcceptsCallsFromOtherThreads) {
    ControllerVibration vibration;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&vibration] {
            for (int i = 0; i < 100; ++i) vibration.Set(100.0f, 0.5f, ControllerVibration::RightController);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(vibration.log().Count(), 400u);
    EXPECT_FLOAT_EQ(vibration.Current(ControllerVibration::RightController).frequency, 100.0f);
    EXPECT_FLOAT_EQ(vibration.Current(ControllerVibration::LeftController).amplitude, 0.0f);
}

TEST_F(HapticsFixture, PhoneEnginePlaysPatternsOnlyWhileRunning) {
    auto engine = PhoneHapticEngine::Create();
    HapticPattern continuous{{{HapticEventType::Continuous, 0.0f, 1.0f, 0.6f, 0.08f}}};
    HapticPattern tap{{{HapticEventType::Transient, 0.0f, 0.0f, 0.8f, 0.0f}}};
    EXPECT_FLOAT_EQ(continuous.Duration(), 1.0f);
    HapticPatternPlayer& looped = engine->CreatePlayer(continuous);
    HapticPatternPlayer& oneShot = engine->CreatePlayer(tap);
    EXPECT_NE(looped.id(), oneShot.id());

    EXPECT_THROW(looped.Start(), InvalidOperationException); // not running
    engine->Start();
    looped.SetLoopEnabled(true);
    looped.SetLoopEnd(0.0f);
    const HapticDynamicParameter params[] = {{HapticDynamicParameterId::IntensityControl, 0.5f},
                                             {HapticDynamicParameterId::SharpnessControl, 2.0f}};
    looped.SendParameters(params);
    looped.Start();
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_FLOAT_EQ(looped.intensityControl(), 0.5f);
    EXPECT_FLOAT_EQ(looped.sharpnessControl(), 1.0f);

    engine->Stop(); // stops its players
    EXPECT_FALSE(looped.isPlaying());
    engine->Destroy();
    EXPECT_THROW(engine->Start(), InvalidOperationException);
    EXPECT_THROW(engine->CreatePlayer(tap), InvalidOperationException);

    std::vector<PhoneHapticOp> ops;
    for (const auto& r : engine->log().Records()) ops.push_back(r.call.op);
    EXPECT_EQ(ops, (std::vector<PhoneHapticOp>{PhoneHapticOp::EngineStart, PhoneHapticOp::SetLoop, PhoneHapticOp::SendParameters,
                                               PhoneHapticOp::PlayerStart, PhoneHapticOp::EngineStop,
                                               PhoneHapticOp::EngineDestroy}));

    PhoneHapticEngine::SetHardwareSupport(false);
    EXPECT_FALSE(PhoneHapticEngine::SupportsHaptics());
    EXPECT_THROW(PhoneHapticEngine::Create(), NotSupportedException);
}

} // namespace
} // namespace Engine
