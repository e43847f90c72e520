#pragma once
// One degree of freedom of an articulated body's joint: its travel limits and its drive.
//
// Rotational values are in degrees (limits, target) and degrees per second (targetVelocity); linear
// values in metres and metres per second. The drive pushes the joint with
//     force = stiffness * (target - position) + damping * (targetVelocity - velocity)
// (stiffness per radian or per metre, damping per radian or metre per second), capped at forceLimit
// (N or N m). The spring is solved implicitly, so stiff drives stay stable.
#include <cstdint>
#include <limits>

namespace Engine {

enum class ArticulationDriveType : int32_t {
    Force = 0, // stiffness and damping as given
    Acceleration = 1, // stiffness and damping scaled by the joint's effective mass (mass-independent)
    Target = 2, // reaches the target position within one step, limited by forceLimit
    Velocity = 3, // holds the target velocity, limited by forceLimit
};

struct ArticulationDrive {
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
    float stiffness = 0.0f;
    float damping = 0.0f;
    float forceLimit = std::numeric_limits<float>::max();
    float target = 0.0f;
    float targetVelocity = 0.0f;
    ArticulationDriveType driveType = ArticulationDriveType::Force;
};

} // namespace Engine
