#pragma once
// Private state of the physics components, for the layer's own sources.
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsInternals.h"

namespace Engine::Detail {

struct PhysicsAccess {
    static ColliderState* State(const Collider& c) noexcept { return c._state.get(); }
    static Vector3 ShapeCenter(const Collider& c) { return c.shapeCenter(); }
    static bool JoinsCompound(const Collider& c) { return c.joinsCompound(); }
    static void ShapeWorldPose(const Collider& c, Vector3& position, Quaternion& rotation) {
        c.ShapeWorldPose(position, rotation);
    }
};

} // namespace Engine::Detail
