/*
 * Rebuilds a forward vector from the head's local euler x alone, so it stays in the plane x = 0.
 */
#include "packages/gestures/detectors/IsNoddingHead.h"

#include "engine/math/Quaternion.h"

namespace Verrin::Gestures {

Engine::Vector3 IsNoddingHead::GetHeadForward(const UserFrame& frame) const {
    const float pitch = frame.LocalHead.Rotation.eulerAngles().x;
    return Engine::Quaternion::Euler(pitch, 0.0f, 0.0f) * Engine::Vector3::forward();
}

} // namespace Verrin::Gestures
