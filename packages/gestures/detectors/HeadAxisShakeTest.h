#pragma once
// A head swung to and fro about one of its own axes, the pitch's (a nod, about its right axis) or the
// yaw's (a shake, about its up axis): at least MINIMUM_SHAKES shakes in the last CHECK_DURATION
// seconds, moving at least MIN_VELOCITY degrees per frame on average over the last half of it. The
// head's forward is turned by that one Euler angle of its rotation alone (0 to 360). The judging is
// BaseHeadShakeDetectorTest's.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "packages/gestures/UserFrame.h"
#include "packages/gestures/detectors/BaseHeadShakeDetectorTest.h"

namespace Verrin::Gestures {

class HeadAxisShakeTest : public BaseHeadShakeDetectorTest {
public:
    static constexpr float CHECK_DURATION = 2.0f;
    static constexpr int32_t MINIMUM_SHAKES = 2;
    static constexpr float MIN_VELOCITY = 0.05f;

protected:
    enum class Axis { Pitch, Yaw };

    explicit HeadAxisShakeTest(Axis axis) noexcept : _axis(axis) {}

    float CheckDuration() const override { return CHECK_DURATION; }
    int32_t MinimumShakes() const override { return MINIMUM_SHAKES; }
    float MinVelocity() const override { return MIN_VELOCITY; }
    Engine::Vector3 RotationAxis() const override;
    Engine::Vector3 GetHeadForward(const UserFrame& frame) const override;

private:
    Axis _axis;
};

} // namespace Verrin::Gestures
