#pragma once
// A fresh engine per test with a scripted headset: feed the runtime, step a frame (which latches the
// feed), then tick the back-ends as the container's kernel would.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"

namespace HeadsetTest {

class HeadsetFixture : public ::testing::Test {
protected:
    static constexpr float FrameDelta = 0.02f;

    void SetUp() override {
        Engine::Application::Reset();
        Engine::InputSystem::Reset();
        Engine::HeadsetRuntime::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
    }
    void TearDown() override {
        Engine::HeadsetRuntime::Reset();
        Engine::InputSystem::Reset();
        Engine::Application::Reset();
    }

    static Engine::HeadsetState& Feed() { return Engine::HeadsetRuntime::Feed(); }
    static void Frame() { Engine::FrameLoop::Step(FrameDelta); }

    // A hand node the runtime tracks, at a pose given in the runtime's convention.
    static void TrackNode(Engine::HeadsetNode node, Engine::Vector3 position,
                          Engine::Quaternion rotation = Engine::Quaternion::identity()) {
        Engine::HeadsetNodeState& state = Feed().node(node);
        state.orientationTracked = true;
        state.positionTracked = true;
        state.pose = Engine::Pose(position, rotation);
    }
};

inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q are one rotation).
inline void ExpectSameRotation(Engine::Quaternion actual, Engine::Quaternion expected, float degrees = 0.05f) {
    EXPECT_LT(Engine::Quaternion::Angle(actual, expected), degrees)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

} // namespace HeadsetTest
