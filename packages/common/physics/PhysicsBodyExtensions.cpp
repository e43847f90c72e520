/*
 * Finds the physics body that belongs to a scene object, component, collider, collision or ray
 * hit, and wraps it as a PhysicsBody whichever kind it is. The TryGet functions do the searching
 * and report through Found or Fail; most Get functions call them and drop the flag, so a miss
 * comes back as the empty body. Component overloads search from the component's scene object. The
 * order in which the two kinds are tried differs between lookups and decides the result when both
 * are present.
 */
#include "packages/common/physics/PhysicsBodyExtensions.h"

#include "engine/base/Exceptions.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verrin::Common {

using Engine::ArticulationBody;
using Engine::Component;
using Engine::RigidBody;
using Engine::SceneObject;

namespace {

// The out value is written even when the component turns out to be destroyed; the result is then
// false although the body still refers to that component.
bool Found(PhysicsBody& physicsBody, PhysicsBody found) noexcept {
    physicsBody = found;
    return !found.IsNull();
}

bool Fail(PhysicsBody& physicsBody) noexcept {
    physicsBody = PhysicsBody();
    return false;
}

// Depth first, the object itself before its children, and a child's whole subtree before the next
// sibling. The first hit ends the search. Inactive objects are searched too.
bool FindInChildren(const SceneObject& gameObject, PhysicsBody& physicsBody) {
    if (TryGetPhysicsBody(gameObject, physicsBody)) return true;
    for (std::size_t i = 0; i < gameObject.childCount(); ++i)
        if (FindInChildren(gameObject.GetChild(i), physicsBody)) return true;
    return false;
}

void CollectInChildren(const Engine::Transform& transform, std::vector<PhysicsBody>& list,
                       bool includeDisabledChildren) {
    const SceneObject& gameObject = transform.sceneObject();
    // Returning here prunes the whole subtree, which loses nothing because objects below an
    // inactive one are not active in the hierarchy either.
    if (!includeDisabledChildren && !gameObject.activeInHierarchy()) return;
    const std::size_t childCount = transform.childCount();
    PhysicsBody body;
    // Adds at most one body per object, a parent's ahead of those of its children.
    if (TryGetPhysicsBody(gameObject, body)) list.push_back(body);
    for (std::size_t i = 0; i < childCount; ++i)
        CollectInChildren(transform.GetChild(i), list, includeDisabledChildren);
}

} // namespace

PhysicsBody AsPhysicsBody(RigidBody* rigidbody) noexcept { return PhysicsBody(rigidbody); }
PhysicsBody AsPhysicsBody(ArticulationBody* articulationBody) noexcept { return PhysicsBody(articulationBody); }

bool TryGetPhysicsBody(const SceneObject& gameObject, PhysicsBody& physicsBody) {
    // The rigid body is tried first, so it wins on an object that carries both kinds.
    if (auto* rigidbody = gameObject.GetComponent<RigidBody>()) return Found(physicsBody, PhysicsBody(rigidbody));
    if (auto* articulationBody = gameObject.GetComponent<ArticulationBody>())
        return Found(physicsBody, PhysicsBody(articulationBody));
    return Fail(physicsBody);
}

bool TryGetPhysicsBody(const Component& component, PhysicsBody& physicsBody) {
    return TryGetPhysicsBody(component.sceneObject(), physicsBody);
}

PhysicsBody GetPhysicsBody(const SceneObject& gameObject) {
    PhysicsBody body;
    TryGetPhysicsBody(gameObject, body);
    return body;
}

PhysicsBody GetPhysicsBody(const Component& component) { return GetPhysicsBody(component.sceneObject()); }

// Uses the body the collider is attached to, not a component lookup on the collider's own object.
// A collision without a collider counts as a miss.
bool TryGetPhysicsBody(const Engine::Collision& collision, PhysicsBody& physicsBody) {
    const Engine::Collider* collider = collision.collider();
    if (collider == nullptr) return Fail(physicsBody);
    return TryGetAttachedPhysicsBody(*collider, physicsBody);
}

bool TryGetPhysicsBody(const Engine::RaycastHit& hit, PhysicsBody& physicsBody) {
    if (RigidBody* rigidbody = hit.rigidbody()) return Found(physicsBody, PhysicsBody(rigidbody));
    if (ArticulationBody* articulationBody = hit.articulationBody())
        return Found(physicsBody, PhysicsBody(articulationBody));
    return Fail(physicsBody);
}

// Here the articulated body is tried first, the reverse of the scene object lookups.
bool TryGetAttachedPhysicsBody(const Engine::Collider& collider, PhysicsBody& physicsBody) {
    if (ArticulationBody* articulationBody = collider.attachedArticulationBody())
        return Found(physicsBody, PhysicsBody(articulationBody));
    if (RigidBody* rigidbody = collider.attachedRigidbody()) return Found(physicsBody, PhysicsBody(rigidbody));
    return Fail(physicsBody);
}

PhysicsBody GetAttachedPhysicsBody(const Engine::Collider& collider) {
    PhysicsBody body;
    TryGetAttachedPhysicsBody(collider, body);
    return body;
}

bool TryGetPhysicsBodyInParent(const SceneObject& gameObject, PhysicsBody& physicsBody) {
    // The search for a rigid body covers the whole parent chain before articulated bodies are
    // considered, so a rigid body further up wins over a nearer articulation link.
    if (auto* rigidbody = gameObject.GetComponentInParent<RigidBody>())
        return Found(physicsBody, PhysicsBody(rigidbody));
    if (auto* articulationBody = gameObject.GetComponentInParent<ArticulationBody>())
        return Found(physicsBody, PhysicsBody(articulationBody));
    return Fail(physicsBody);
}

bool TryGetPhysicsBodyInParent(const Component& component, PhysicsBody& physicsBody) {
    return TryGetPhysicsBodyInParent(component.sceneObject(), physicsBody);
}

PhysicsBody GetPhysicsBodyInParent(const SceneObject& gameObject) {
    PhysicsBody body;
    TryGetPhysicsBodyInParent(gameObject, body);
    return body;
}

PhysicsBody GetPhysicsBodyInParent(const Component& component) {
    return GetPhysicsBodyInParent(component.sceneObject());
}

bool TryGetPhysicsBodyInChildren(const SceneObject& gameObject, PhysicsBody& physicsBody) {
    if (FindInChildren(gameObject, physicsBody)) return true;
    return Fail(physicsBody);
}

bool TryGetPhysicsBodyInChildren(const Component& component, PhysicsBody& physicsBody) {
    return TryGetPhysicsBodyInChildren(component.sceneObject(), physicsBody);
}

PhysicsBody GetPhysicsBodyInChildren(const SceneObject& gameObject) {
    PhysicsBody body;
    TryGetPhysicsBodyInChildren(gameObject, body);
    return body;
}

PhysicsBody GetPhysicsBodyInChildren(const Component& component) {
    return GetPhysicsBodyInChildren(component.sceneObject());
}

// A rigid body counts as its own root. An articulation link is followed upwards until a link with
// index 0 is reached: from index 2 under index 1 under index 0, the loop runs twice. An object
// with neither kind is a miss, but a broken chain throws and leaves the out value untouched.
bool TryGetRootPhysicsBody(const SceneObject& gameObject, PhysicsBody& physicsBody) {
    if (auto* rigidbody = gameObject.GetComponent<RigidBody>()) return Found(physicsBody, PhysicsBody(rigidbody));
    ArticulationBody* link = gameObject.GetComponent<ArticulationBody>();
    if (link == nullptr) return Fail(physicsBody);
    while (link->index() != 0) {
        Engine::Transform* parent = link->transform().parent();
        if (parent == nullptr)
            throw Engine::NullReferenceException("The articulated body on '" + link->sceneObject().name() +
                                                 "' is not the root of its articulation but has no parent.");
        // Searching from the parent keeps the current link out of the result, so each round climbs
        // at least one level and the loop ends.
        ArticulationBody* above = parent->GetComponentInParent<ArticulationBody>();
        if (above == nullptr)
            throw Engine::NullReferenceException("The articulated body on '" + link->sceneObject().name() +
                                                 "' is not the root of its articulation but has none above it.");
        link = above;
    }
    return Found(physicsBody, PhysicsBody(link));
}

// Returns the empty body only when the object has no body of its own; the exceptions for a broken
// articulation chain pass through to the caller.
PhysicsBody GetRootPhysicsBody(const SceneObject& gameObject) {
    PhysicsBody body;
    TryGetRootPhysicsBody(gameObject, body);
    return body;
}

bool TryGetPhysicsBodiesInChildren(const Engine::Transform& transform, std::vector<PhysicsBody>& list,
                                   bool includeDisabledChildren) {
    // Appends without clearing, so the result says whether the list holds anything afterwards:
    // with one entry already present it is true even if the subtree adds none.
    CollectInChildren(transform, list, includeDisabledChildren);
    return !list.empty();
}

// The caller owns the borrowed list through the returned iterator and has to call Dispose, since
// leaving a loop early or reaching its end does not give the list back.
PhysicsBodyChildrenIterator GetPhysicsBodiesInChildren(const Engine::Transform& transform) {
    return PhysicsBodyChildrenIterator(transform);
}

} // namespace Verrin::Common
