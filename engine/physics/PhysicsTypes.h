#pragma once
// The small enumerations of the physics layer.
#include <cstdint>

namespace Engine {

// How AddForce and its relatives interpret their vector.
enum class ForceMode : int32_t {
    Force = 0,          // continuous, mass-dependent: dv = F / m * dt
    Impulse = 1,        // instant, mass-dependent: dv = F / m
    VelocityChange = 2, // instant, mass-independent: dv = F
    Acceleration = 5,   // continuous, mass-independent: dv = F * dt
};

enum class CollisionDetectionMode : int32_t {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3,
};

// Freezes world axes of a body's motion.
enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int32_t>(a) & 126);
}
constexpr bool HasFlag(RigidbodyConstraints value, RigidbodyConstraints flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

// Stored for game code; the headless engine draws nothing, so it changes no simulated value.
enum class RigidbodyInterpolation : int32_t {
    None = 0,
    Interpolate = 1,
    Extrapolate = 2,
};

// Whether a query sees trigger colliders: UseGlobal reads Physics::queriesHitTriggers().
enum class QueryTriggerInteraction : int32_t {
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2,
};

// How the friction or bounciness of two touching materials combine. When the two colliders ask for
// different modes, the one of higher priority wins: Maximum > Multiply > Minimum > Average.
enum class PhysicMaterialCombine : int32_t {
    Average = 0,
    Multiply = 1,
    Minimum = 2,
    Maximum = 3,
};

} // namespace Engine
