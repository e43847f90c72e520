/*
 * Switches a rigid body's interpolation mode while its entity carries the marker, and puts the
 * earlier mode back afterwards. OnAdded and OnRemoved both reach the body through RigidBodyOf and
 * pass the earlier mode to each other through a component on the entity.
 */
#include "game/concepts/physics-effects/EntityRigidbodyInterpolation.h"

#include "engine/physics/RigidBody.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

namespace {
// Null covers both an entity with no physics body and one whose body is not a rigid body; the
// callers then leave the entity untouched.
Engine::RigidBody* RigidBodyOf(Entity entity) {
    Verrin::Common::PhysicsBody body;
    Engine::RigidBody* rigidbody = nullptr;
    if (!Verrin::Entities::Components::TryGetPhysicsBody(entity, body) || !body.TryGetRigidbody(rigidbody)) return nullptr;
    return rigidbody;
}
} // namespace

EntityRigidbodyInterpolation::~EntityRigidbodyInterpolation() { OnDisable(); }

void EntityRigidbodyInterpolation::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&EntityRigidbodyInterpolation::OnAdded>(this, 0);
    EntityEvents::SubscribeTo<&EntityRigidbodyInterpolation::OnRemoved>(this, 0);
}

void EntityRigidbodyInterpolation::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&EntityRigidbodyInterpolation::OnAdded>(this);
    EntityEvents::UnsubscribeFrom<&EntityRigidbodyInterpolation::OnRemoved>(this);
}

void EntityRigidbodyInterpolation::OnAdded(
    Verrin::Entities::Events::EntityComponentAddedEvent<PhysicsInterpolatedComponent>&, Entity entity) {
    Engine::RigidBody* body = RigidBodyOf(entity);
    if (body == nullptr) return;
    // None needs no record, because a default PrevInterpolation already means None. The mode has
    // to be read before SetInterpolation overwrites it.
    if (body->interpolation() != Engine::RigidbodyInterpolation::None)
        entity.AddOrReplace(PrevInterpolation{body->interpolation()});
    body->SetInterpolation(_interpolation);
}

void EntityRigidbodyInterpolation::OnRemoved(
    Verrin::Entities::Events::EntityComponentRemovedEvent<PhysicsInterpolatedComponent>&, Entity entity) {
    Engine::RigidBody* body = RigidBodyOf(entity);
    if (body == nullptr) return;
    PrevInterpolation previous;
    if (entity.TryGet(previous)) entity.Remove<PrevInterpolation>();
    // With nothing kept, `previous` still holds its default None. A body that was extrapolating
    // before the marker gets Extrapolate back here.
    body->SetInterpolation(previous.Interpolation);
}

} // namespace WildWeave
