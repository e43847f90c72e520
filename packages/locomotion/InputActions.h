#pragma once
// The locomotion package's ids of input actions, each bound as an alias of a string id
// (BindLocomotionInputActions).
#include <cstdint>

namespace Verrin::Locomotion {

enum class InputActions : int32_t {
    SnapRotationLeft = 0,
    SnapRotationRight = 1,
    SmoothRotate = 2,
};

} // namespace Verrin::Locomotion
