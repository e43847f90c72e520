// The controller's output over a few updates, the per-axis state of the three-axis controller, and
// steps of no time (a paused game, a time scale of 0), which must not give an infinite output.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"
#include "packages/pid/PIDController.h"

namespace PIDControllerTests {

using Verrin::PID::PIDController;
using Verrin::PID::Vector3PIDController;

TEST(PIDControllerTest, DefaultGainsTakeTheFirstDerivativeAgainstNoError) {
    PIDController pid;
    EXPECT_FLOAT_EQ(pid.Update(1.0f, 0.5f), 0.2f + 0.05f * 0.5f + 1.0f / 0.5f);
    EXPECT_FLOAT_EQ(pid.Update(1.0f, 0.5f), 0.2f + 0.05f * 1.0f);
    EXPECT_FLOAT_EQ(pid._integral, 1.0f);
    EXPECT_FLOAT_EQ(pid._lastError, 1.0f);
    // The error reversed: the derivative pulls hard the other way, the integral keeps what it gathered.
    EXPECT_FLOAT_EQ(pid.Update(-1.0f, 0.5f), -0.2f + 0.05f * 0.5f + (-2.0f) / 0.5f);
}

TEST(PIDControllerTest, TheIntegralIsNotLimited) {
    PIDController pid;
    pid._kp = 0.0f;
    pid._kd = 0.0f;
    pid._ki = 1.0f;
    float output = 0.0f;
    for (int i = 0; i < 1000; ++i) output = pid.Update(10.0f, 1.0f);
    EXPECT_FLOAT_EQ(output, 10000.0f);
}

TEST(PIDControllerTest, AStepOfNoTimeLeavesTheDerivativeOut) {
    struct Case {
        float dt;
    };
    for (const Case c : {Case{0.0f}, Case{-0.1f}}) {
        SCOPED_TRACE(c.dt);
        PIDController pid;
        const float output = pid.Update(2.0f, c.dt);
        ASSERT_TRUE(std::isfinite(output));
        EXPECT_FLOAT_EQ(output, 0.2f * 2.0f + 0.05f * (2.0f * c.dt));
        // The error is still kept, so the next real step's derivative measures from it.
        EXPECT_FLOAT_EQ(pid.Update(3.0f, 0.5f), 0.2f * 3.0f + 0.05f * (2.0f * c.dt + 1.5f) + 1.0f / 0.5f);
    }
}

TEST(Vector3PIDControllerTest, EachAxisKeepsItsOwnState) {
    Vector3PIDController pid;
    pid._yPidController._kd = 0.0f;
    const Engine::Vector3 first = pid.Update({1.0f, 1.0f, 0.0f}, 0.5f);
    EXPECT_FLOAT_EQ(first.x, 2.225f);
    EXPECT_FLOAT_EQ(first.y, 0.225f);
    EXPECT_FLOAT_EQ(first.z, 0.0f);
    const Engine::Vector3 second = pid.Update({1.0f, 1.0f, 4.0f}, 0.5f);
    EXPECT_FLOAT_EQ(second.x, 0.25f);
    EXPECT_FLOAT_EQ(second.y, 0.25f);
    EXPECT_FLOAT_EQ(second.z, 0.2f * 4.0f + 0.05f * 2.0f + 4.0f / 0.5f);
    EXPECT_FLOAT_EQ(pid._xPidController._integral, 1.0f);
    EXPECT_FLOAT_EQ(pid._zPidController._integral, 2.0f);
}

class PIDFrameTimeTest : public EngineTesting::EngineFixture {};

TEST_F(PIDFrameTimeTest, UpdatesOverTheScaledFrameTime) {
    Engine::FrameLoop::Step(0.02f);
    PIDController running;
    EXPECT_FLOAT_EQ(running.Update(1.0f), 0.2f + 0.05f * 0.02f + 1.0f / 0.02f);

    // Paused by a time scale of 0: the frame time is 0 and the output stays finite.
    Engine::Time::SetTimeScale(0.0f);
    Engine::FrameLoop::Step(0.02f);
    ASSERT_EQ(Engine::Time::deltaTime(), 0.0f);
    PIDController paused;
    const float output = paused.Update(1.0f);
    EXPECT_TRUE(std::isfinite(output));
    EXPECT_FLOAT_EQ(output, 0.2f);
    Engine::Time::SetTimeScale(1.0f);
}

} // namespace PIDControllerTests
