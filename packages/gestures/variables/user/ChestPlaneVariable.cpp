/*
 * Builds a plane from the levelled head direction and the shared chest estimate.
 */
#include "packages/gestures/variables/user/ChestPlaneVariable.h"

#include "engine/math/Vector3.h"
#include "packages/gestures/variables/user/User.h"

namespace Verrin::Gestures {

Engine::Plane ChestPlaneVariable::Compute(const UserFrame& frame) {
    Engine::Vector3 forward = frame.LocalHead.Forward();
    // Levelling must precede normalising to give a unit normal: (0, 0.6, 0.8) becomes (0, 0, 0.8),
    // then (0, 0, 1).
    forward.y = 0.0f;
    const Engine::Vector3 normal = forward.normalized();
    const Engine::Vector3 chest = User::UpperChestPosition()->GetValue(frame);
    return Engine::Plane(normal, chest);
}

} // namespace Verrin::Gestures
