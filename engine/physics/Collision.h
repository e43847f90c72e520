#pragma once
// A collision report, handed to OnCollisionEnter/Stay/Exit of the scene components on a collider's
// object and on its body's object. It describes the contact from the receiver's side: collider() is the
// collider that was hit, thisCollider() the receiver's own. It is a plain value: copies may be kept, and
// the references inside read as null once their objects are destroyed.
//
// A pair of colliders touches with at most MaxContacts points; an Exit report has none.
#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace Engine {

class Collider;
class RigidBody;
class ArticulationBody;
class Component;
class SceneObject;
class Transform;

class Collision {
public:
    static constexpr int32_t MaxContacts = 8;

    // The collider that was hit, and the receiver's own collider.
    Collider* collider() const noexcept;
    Collider* thisCollider() const noexcept;
    // The body of the collider that was hit (null when it has none or it is of the other kind).
    RigidBody* rigidbody() const noexcept;
    ArticulationBody* articulationBody() const noexcept;
    // The rigid body or articulated body of the collider that was hit.
    Component* body() const noexcept;
    // The hit body's transform and object when it has a body, else the hit collider's.
    Transform* transform() const noexcept;
    SceneObject* sceneObject() const noexcept;

    int32_t contactCount() const noexcept { return _contactCount; }
    // Throws ArgumentOutOfRangeException ("index") outside 0..contactCount-1.
    const ContactPoint& GetContact(int32_t index) const;
    std::span<const ContactPoint> contacts() const noexcept {
        return {_contacts.data(), static_cast<std::size_t>(_contactCount)};
    }
    // Copies up to out.size() contacts; returns how many it wrote.
    int32_t GetContacts(std::span<ContactPoint> out) const noexcept;

    // Velocity of the receiver's body minus that of the hit body at the contact, taken before the step
    // that made the contact (static colliders count as still).
    Vector3 relativeVelocity() const noexcept { return _relativeVelocity; }
    // Total impulse the receiver got from this contact in the step (zero for triggers and Exit).
    Vector3 impulse() const noexcept { return _impulse; }

private:
    friend class PhysicsWorld;
    Handle<Collider> _collider;
    Handle<Collider> _thisCollider;
    Handle<RigidBody> _rigidbody;
    Handle<Component> _body;
    std::array<ContactPoint, MaxContacts> _contacts{};
    int32_t _contactCount = 0;
    Vector3 _relativeVelocity;
    Vector3 _impulse;
};

} // namespace Engine
