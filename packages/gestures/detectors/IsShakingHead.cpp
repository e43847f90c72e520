/*
 * Rebuilds a forward vector from the head's local euler y alone, so it stays level, with y = 0.
 */
#include "packages/gestures/detectors/IsShakingHead.h"

#include "engine/math/Quaternion.h"

namespace Verrin::Gestures {

Engine::Vector3 IsShakingHead::GetHeadForward(const UserFrame& frame) const {
    const float yaw = frame.LocalHead.Rotation.eulerAngles().y;
    return Engine::Quaternion::Euler(0.0f, yaw, 0.0f) * Engine::Vector3::forward();
}

} // namespace Verrin::Gestures
