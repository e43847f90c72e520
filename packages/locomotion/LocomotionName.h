#pragma once
// The locomotion modes, stored as 32-bit integers in the locomotion record.
#include <cstdint>

namespace Verrin::Locomotion {

enum class LocomotionName : int32_t {
    Telepath = 0,
    TelepathSmooth = 1,
    Teleport = 2,
    SmoothMovementController = 3,
    SmoothMovementHead = 4,
    None = 5,
};

// Whether a stored integer names one of the six modes.
constexpr bool IsDefined(LocomotionName name) noexcept {
    return static_cast<int32_t>(name) >= 0 && static_cast<int32_t>(name) <= 5;
}

class LocomotionNameExtensions {
public:
    // Both throw ArgumentOutOfRangeException ("locomotionName") for a value outside the six names.
    static bool IsTelepath(LocomotionName locomotionName);
    static bool IsSmoothMovement(LocomotionName locomotionName);
};

} // namespace Verrin::Locomotion
