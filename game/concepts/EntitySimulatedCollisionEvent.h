#pragma once
// A collision that game code simulates on an entity (no physics contact took place): where it touched
// and the velocity of what hit it.
#include "engine/math/Vector3.h"

namespace WildWeave {

struct CollisionData {
    Engine::Vector3 ContactPoint = Engine::Vector3::zero();
    Engine::Vector3 RelativeVelocity = Engine::Vector3::zero();
};

struct EntitySimulatedCollisionEvent {
    CollisionData Collision;
};

} // namespace WildWeave
