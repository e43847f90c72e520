#pragma once
// A collision that game code simulates on an entity (no physics contact took place): where it touched
// and the velocity of what hit it. Impact sounds, the skull's hit reactions and water surfaces treat it
// like a physical collision, so a physical one converts to the same data.
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsFwd.h"

namespace WildWeave {

struct CollisionData {
    Engine::Vector3 ContactPoint = Engine::Vector3::zero();
    Engine::Vector3 RelativeVelocity = Engine::Vector3::zero();

    // The point of the first contact and the collision's relative velocity. A report without contact
    // points (an exit) has no point of its own: it gives the position of the object that was hit, or
    // zero when that is gone.
    static CollisionData ToCollisionData(const Engine::Collision& collision);
};

struct EntitySimulatedCollisionEvent {
    CollisionData Collision;
};

} // namespace WildWeave
