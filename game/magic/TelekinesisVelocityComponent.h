#pragma once
// On a hand entity while telekinesis holds something: the hand's motion of this frame. Velocity is in
// world space; AngularVelocity is the raw pose's, not turned into the world; HandRotation is the
// hand's world rotation (on the flat screen the grab point's local rotation).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace WildWeave {

struct TelekinesisVelocityComponent {
    Engine::Vector3 Velocity = Engine::Vector3::zero();
    Engine::Vector3 AngularVelocity = Engine::Vector3::zero();
    Engine::Quaternion HandRotation = Engine::Quaternion::identity();

    constexpr TelekinesisVelocityComponent() = default;
    constexpr TelekinesisVelocityComponent(Engine::Vector3 velocity, Engine::Vector3 angularVelocity,
                                           Engine::Quaternion handRotation)
        : Velocity(velocity), AngularVelocity(angularVelocity), HandRotation(handRotation) {}
};

} // namespace WildWeave
