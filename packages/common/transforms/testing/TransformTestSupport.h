#pragma once
// Shared by the transform tests: tolerant comparisons and a clean engine per test for scene objects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Application.h"

namespace TransformTest {

inline ::testing::AssertionResult Near(Engine::Vector3 a, Engine::Vector3 b, float tol = 1e-4f) {
    if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

// Component-wise, so that q and -q count as different values.
inline ::testing::AssertionResult Near(Engine::Quaternion a, Engine::Quaternion b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol &&
        std::fabs(a.w - b.w) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

// The same rotation, either sign.
inline ::testing::AssertionResult SameRotation(Engine::Quaternion a, Engine::Quaternion b, float tol = 1e-4f) {
    if (std::fabs(std::fabs(Engine::Quaternion::Dot(a, b)) - 1.0f) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

inline Engine::Quaternion Turn(float degrees, Engine::Vector3 axis) { return Engine::Quaternion::AngleAxis(degrees, axis); }

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override { Engine::Application::Reset(); }
};

} // namespace TransformTest
