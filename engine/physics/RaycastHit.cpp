/*
 * Resolves a hit's stored collider handle into scene objects: each accessor goes through
 * collider() on every call, so a hit kept after its collider is destroyed yields null instead of a
 * stale pointer.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBodyHost.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"

namespace Engine {

Collider* RaycastHit::collider() const noexcept { return _collider.Get(); }
void RaycastHit::SetCollider(Collider* collider) noexcept { _collider = Handle<Collider>(collider); }

RigidBody* RaycastHit::rigidbody() const noexcept {
    Collider* c = collider();
    return c == nullptr ? nullptr : c->attachedRigidbody();
}

ArticulationBody* RaycastHit::articulationBody() const noexcept {
    Collider* c = collider();
    return c == nullptr ? nullptr : c->attachedArticulationBody();
}

Component* RaycastHit::body() const noexcept {
    Collider* c = collider();
    PhysicsBodyHost* host = c == nullptr ? nullptr : c->attachedBody();
    return host == nullptr ? nullptr : &host->hostComponent();
}

Transform* RaycastHit::transform() const noexcept {
    Collider* c = collider();
    if (c == nullptr) return nullptr;
    // Colliders that share one body therefore report the same transform, the body's, even when
    // they sit on child objects.
    if (Component* b = body()) return &b->transform();
    return &c->transform();
}

} // namespace Engine
