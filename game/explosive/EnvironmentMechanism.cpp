/*
 * Waits for the death of the object's entity and then hands a rigid body over to the physics
 * simulation. The entity is looked up at creation, the listener is attached on enable and removed
 * on disable or destruction, and _subscribedEntity records where it is attached.
 */
#include "game/explosive/EnvironmentMechanism.h"

#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Explosive {

using Entities::Entity;
using Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
void RegisterEnvironmentMechanismCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<EnvironmentMechanism>(&EnvironmentMechanism::CopyFields), true);
    (void)registered;
}
} // namespace

EnvironmentMechanism::EnvironmentMechanism() { RegisterEnvironmentMechanismCopy(); }

EnvironmentMechanism::~EnvironmentMechanism() { OnDisable(); }

void EnvironmentMechanism::CopyFields(const EnvironmentMechanism& from, EnvironmentMechanism& to) {
    to._rigidbody = from._rigidbody;
}

void EnvironmentMechanism::OnAfterClone(const Engine::ComponentRemap& remap) {
    // CopyFields leaves the clone holding the source's body, so the handle is passed through the
    // remap here; without this the clone's death would loosen the original's body.
    _rigidbody = remap.Map(_rigidbody.Get());
}

void EnvironmentMechanism::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void EnvironmentMechanism::Run() {
    Entity entity;
    Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

void EnvironmentMechanism::OnEnable() {
    // A non-null _subscribedEntity means the listener is already attached, which keeps a repeated
    // enable from subscribing twice.
    if (_entity.IsNull() || !_subscribedEntity.IsNull()) return;
    _subscribedEntity = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&EnvironmentMechanism::OnEntityEvent>(_subscribedEntity, this, 0);
}

void EnvironmentMechanism::OnDisable() {
    if (_subscribedEntity.IsNull()) return;
    // Uses the entity recorded at subscription rather than _entity, which another Run could have
    // replaced.
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&EnvironmentMechanism::OnEntityEvent>(_subscribedEntity,
                                                                                                 this);
    _subscribedEntity = Entity::Null;
}

void EnvironmentMechanism::OnEntityEvent(::WildWeave::EntityKilledEvent&, Entity, Entity) {
    Engine::RigidBody* body = _rigidbody.Get();
    if (body == nullptr) return;
    body->SetIsKinematic(false);
    body->transform().SetParent(nullptr);
}

} // namespace Verrin::WildWeave::Explosive
