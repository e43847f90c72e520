#pragma once
// Finding the physics body that belongs to a scene object, a component, a collider, a collision or a
// raycast hit, and walking hierarchies for bodies. Where both kinds could answer, the rigid body comes
// first, except for a collider's attached body (the articulated body first). Every Try... clears its out
// value to the empty body when it fails; each Get... returns the empty body where its Try... twin fails.
//
// The components of a body's subtree come from GetComponentsInChildren<T>(body, list) of
// VanticComponentWrapperExtensions.h, which takes the body as its own type.
#include <vector>

#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/PhysicsBodyChildrenIterator.h"

namespace Engine {
class Collider;
class Collision;
struct RaycastHit;
} // namespace Engine

namespace Verrin::Common {

PhysicsBody AsPhysicsBody(Engine::RigidBody* rigidbody) noexcept;
PhysicsBody AsPhysicsBody(Engine::ArticulationBody* articulationBody) noexcept;

// The rigid body on the object, else its articulated body. A component stands for its scene object.
bool TryGetPhysicsBody(const Engine::SceneObject& gameObject, PhysicsBody& physicsBody);
bool TryGetPhysicsBody(const Engine::Component& component, PhysicsBody& physicsBody);
PhysicsBody GetPhysicsBody(const Engine::SceneObject& gameObject);
PhysicsBody GetPhysicsBody(const Engine::Component& component);
// The attached body of the collision's collider; nothing when the collision has no collider.
bool TryGetPhysicsBody(const Engine::Collision& collision, PhysicsBody& physicsBody);
// The hit's rigid body, else its articulated body.
bool TryGetPhysicsBody(const Engine::RaycastHit& hit, PhysicsBody& physicsBody);

// The articulated body the collider is attached to, else its attached rigid body.
bool TryGetAttachedPhysicsBody(const Engine::Collider& collider, PhysicsBody& physicsBody);
PhysicsBody GetAttachedPhysicsBody(const Engine::Collider& collider);

// The nearest rigid body on the object or an ancestor (active objects only); only when there is none,
// the nearest articulated body the same way.
bool TryGetPhysicsBodyInParent(const Engine::SceneObject& gameObject, PhysicsBody& physicsBody);
bool TryGetPhysicsBodyInParent(const Engine::Component& component, PhysicsBody& physicsBody);
PhysicsBody GetPhysicsBodyInParent(const Engine::SceneObject& gameObject);
PhysicsBody GetPhysicsBodyInParent(const Engine::Component& component);

// The body on the object itself, else the first found depth first through its children in child order.
bool TryGetPhysicsBodyInChildren(const Engine::SceneObject& gameObject, PhysicsBody& physicsBody);
bool TryGetPhysicsBodyInChildren(const Engine::Component& component, PhysicsBody& physicsBody);
PhysicsBody GetPhysicsBodyInChildren(const Engine::SceneObject& gameObject);
PhysicsBody GetPhysicsBodyInChildren(const Engine::Component& component);

// The rigid body on the object (whatever lies above it); else the root link of the articulation the
// object's articulated body belongs to. Raises NullReferenceException when a link that is not the root
// has no parent transform or no articulated body above it.
bool TryGetRootPhysicsBody(const Engine::SceneObject& gameObject, PhysicsBody& physicsBody);
PhysicsBody GetRootPhysicsBody(const Engine::SceneObject& gameObject);

// Appends the body of every visited object of the subtree, parent before children, children in sibling
// order. An object inactive in the hierarchy is skipped with its subtree unless includeDisabledChildren.
// Returns whether the list is non-empty afterwards, counting what it held before.
bool TryGetPhysicsBodiesInChildren(const Engine::Transform& transform, std::vector<PhysicsBody>& list,
                                   bool includeDisabledChildren);
// The bodies of the active part of the subtree, in a pooled list: dispose the iterator exactly once.
PhysicsBodyChildrenIterator GetPhysicsBodiesInChildren(const Engine::Transform& transform);

} // namespace Verrin::Common
