#pragma once
// The interaction package's ids of input actions: each value is bound as an alias of a string id
// (an enum value and a string are different ids).
#include <cstdint>

namespace Verrin::Interaction {

enum class InputActions : int32_t {
    Grab = 0,
    Pose = 1,
    GrabInteract = 2,
    GrabOffsetPosition = 3,
    GrabOffsetRotation = 4,
    Throw = 5,
    GrabDistance = 6,
    GrabDistanceActive = 7,
    GrabRotationVector = 8,
    GrabRotationVectorStick = 9,
    GrabRotationActive = 10,
};

} // namespace Verrin::Interaction
