/*
 * Measures how far a point is from a marked object, either to the object's position or to the
 * nearest point of a collider.
 */
#include "game/hands/PoseNearbyHand.h"

#include <limits>

#include "engine/scene/Transform.h"

namespace WildWeave {

float PoseNearbyHand::GetDistance(Engine::Vector3 from) const {
    // The object's size does not count here.
    return (transform().position() - from).magnitude();
}

float PoseNearbyHandCollider::GetDistance(Engine::Vector3 from) const {
    const Engine::Collider* collider = _collider.Get();
    if (collider == nullptr) return std::numeric_limits<float>::max();
    return (collider->ClosestPoint(from) - from).magnitude();
}

} // namespace WildWeave
