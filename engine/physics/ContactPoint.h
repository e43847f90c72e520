#pragma once
// One point of a contact between two colliders, as seen from `thisCollider`.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

struct ContactPoint {
    // Midway between the two surfaces.
    Vector3 point;
    // Unit normal pointing from the other collider towards this one (the way this one is pushed).
    Vector3 normal;
    // Distance between the surfaces: negative while they overlap.
    float separation = 0.0f;
    // The impulse the solver applied at this point in the last step (along the normal).
    float impulse = 0.0f;

    Collider* thisCollider() const noexcept;
    Collider* otherCollider() const noexcept;

private:
    friend class PhysicsWorld;
    Handle<Collider> _thisCollider;
    Handle<Collider> _otherCollider;
};

} // namespace Engine
