#pragma once
// The velocity rule that makes a physical hand's bodies follow the tracked hand: a body far from its
// target is teleported there; otherwise its velocities move towards the ones that would reach the
// target in one physics step, by at most maxDistanceDelta a step, within the speed limits.
#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class RigidBody;
}

namespace Verrin::Interaction::Hand {

struct HandBodyDriveSettings {
    float velocityLimit = 3.0f;
    float maxAngularVelocity = std::numeric_limits<float>::infinity();
    float maxDistanceDelta = 10.0f;
    float maxDistanceBeforeSnap = 0.075f;
};

// zeroVelocityOnSnap: a teleported body also loses its velocities.
void DriveBodyTowards(Engine::RigidBody& body, Engine::Vector3 targetPosition, Engine::Quaternion targetRotation,
                      const HandBodyDriveSettings& settings, bool zeroVelocityOnSnap);

} // namespace Verrin::Interaction::Hand
