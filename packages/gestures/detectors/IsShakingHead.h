#pragma once
// A head shaken from side to side: at least two shakes of the head's yaw in the last 2 s, about the
// head's up axis, moving at least 0.05 degrees per frame on average over the last second.
#include <cstdint>

#include "packages/gestures/detectors/BaseHeadShakeDetectorTest.h"

namespace Verrin::Gestures {

class IsShakingHead final : public BaseHeadShakeDetectorTest {
public:
    static constexpr float CHECK_DURATION = 2.0f;
    static constexpr int32_t MINIMUM_SHAKES = 2;
    static constexpr float MIN_VELOCITY = 0.05f;

protected:
    float CheckDuration() const override { return CHECK_DURATION; }
    int32_t MinimumShakes() const override { return MINIMUM_SHAKES; }
    float MinVelocity() const override { return MIN_VELOCITY; }
    Engine::Vector3 RotationAxis() const override { return Engine::Vector3::up(); }
    // Forward turned by the head rotation's yaw alone (its Euler y, 0 to 360).
    Engine::Vector3 GetHeadForward(const UserFrame& frame) const override;
};

} // namespace Verrin::Gestures
