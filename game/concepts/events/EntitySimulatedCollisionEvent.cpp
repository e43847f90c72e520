/*
 * Turns a physics collision into the plain data that simulated collisions carry, using the best
 * contact point the report still offers.
 */
#include "game/concepts/events/EntitySimulatedCollisionEvent.h"

#include "engine/physics/Collision.h"
#include "engine/scene/Transform.h"

namespace WildWeave {

CollisionData CollisionData::ToCollisionData(const Engine::Collision& collision) {
    CollisionData data;
    data.RelativeVelocity = collision.relativeVelocity();
    // Index 0 exists only when there is a contact, hence the count first.
    if (collision.contactCount() > 0) {
        data.ContactPoint = collision.GetContact(0).point;
    } else if (const Engine::Transform* hit = collision.transform(); hit != nullptr) {
        data.ContactPoint = hit->position();
    }
    return data;
}

} // namespace WildWeave
