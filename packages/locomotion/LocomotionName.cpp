/*
 * Sorts modes into the telepath and smooth-movement families. Teleport and None belong to neither,
 * so a false from one test does not imply the other.
 */
#include "packages/locomotion/LocomotionName.h"

#include <string>

#include "engine/base/Exceptions.h"

namespace Verrin::Locomotion {

namespace {

// The enum can hold any 32-bit integer, for example 9 cast from stored data; that throws here
// instead of passing as an ordinary "no".
void CheckDefined(LocomotionName locomotionName) {
    if (!IsDefined(locomotionName))
        throw Engine::ArgumentOutOfRangeException("locomotionName", "Not a locomotion name: " +
                                                                        std::to_string(static_cast<int32_t>(locomotionName)));
}

} // namespace

bool LocomotionNameExtensions::IsTelepath(LocomotionName locomotionName) {
    CheckDefined(locomotionName);
    return locomotionName == LocomotionName::Telepath || locomotionName == LocomotionName::TelepathSmooth;
}

bool LocomotionNameExtensions::IsSmoothMovement(LocomotionName locomotionName) {
    CheckDefined(locomotionName);
    return locomotionName == LocomotionName::SmoothMovementController ||
           locomotionName == LocomotionName::SmoothMovementHead;
}

} // namespace Verrin::Locomotion
