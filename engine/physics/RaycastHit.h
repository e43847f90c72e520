#pragma once
// The result of a ray or shape cast. point/normal/distance are plain data; the collider is held as a
// handle and reads as null once destroyed (and for an empty result).
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class RigidBody;
class ArticulationBody;
class Component;
class Transform;

struct RaycastHit {
    // World point of impact (for shape casts: the point on the hit collider's surface).
    Vector3 point;
    // Surface normal at the point, unit length, facing the caster.
    Vector3 normal;
    // Distance along the cast from its origin to the impact (shape casts: how far the shape travelled).
    float distance = 0.0f;

    Collider* collider() const noexcept;
    // The hit collider's attached rigid body (null when none).
    RigidBody* rigidbody() const noexcept;
    ArticulationBody* articulationBody() const noexcept;
    // The rigid or articulated body the hit collider is attached to (null when none).
    Component* body() const noexcept;
    // The attached body's transform when there is one, else the collider's; null for an empty result.
    Transform* transform() const noexcept;

    void SetCollider(Collider* collider) noexcept;

private:
    Handle<Collider> _collider;
};

} // namespace Engine
