/*
 * Turns a list of constant forces off when the zero gravity component is added to the golem's
 * entity, and on again when it is removed. The entity is looked up on creation, with another try
 * on enabling. OnEnable subscribes both handlers to it and OnDisable unsubscribes both, so changes
 * made while the component is disabled are not acted on.
 */
#include "game/agents/golem/adapters/GolemZeroGravityHandler.h"

#include "engine/scene/ComponentTypes.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

GolemZeroGravityHandler::GolemZeroGravityHandler() {
    static const bool registered =
        (Engine::ComponentTypes::Register<GolemZeroGravityHandler>(&GolemZeroGravityHandler::CopyFields), true);
    (void)registered;
}

GolemZeroGravityHandler::GolemZeroGravityHandler(const GolemZeroGravityHandler& other) : Engine::SceneComponent(other) {
    CopyFields(other, *this);
}

GolemZeroGravityHandler::~GolemZeroGravityHandler() { OnDisable(); }

// The entity fields are left out, so a copy finds and listens to its own entity.
void GolemZeroGravityHandler::CopyFields(const GolemZeroGravityHandler& from, GolemZeroGravityHandler& to) {
    to._articulationConstantForces = from._articulationConstantForces;
}

void GolemZeroGravityHandler::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void GolemZeroGravityHandler::Run() {
    Entity entity;
    ::Verrin::Entities::TryGetEntity(sceneObject(), entity);
    _entity = entity;
}

void GolemZeroGravityHandler::OnEnable() {
    if (_entity.IsNull()) Run();
    // _listeningEntity is set exactly while both subscriptions exist, which keeps a repeated
    // enable from subscribing twice.
    if (!_listeningEntity.IsNull() || _entity.IsNull()) return;
    _listeningEntity = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&GolemZeroGravityHandler::OnAdded>(_listeningEntity, this);
    EntityEventListenerDelegateExtensions::SubscribeTo<&GolemZeroGravityHandler::OnRemoved>(_listeningEntity, this);
}

void GolemZeroGravityHandler::OnDisable() {
    if (_listeningEntity.IsNull()) return;
    // Both handlers must come off the entity they were put on, so this uses _listeningEntity and
    // clears it only afterwards.
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GolemZeroGravityHandler::OnAdded>(_listeningEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GolemZeroGravityHandler::OnRemoved>(_listeningEntity, this);
    _listeningEntity = Entity::Null;
}

void GolemZeroGravityHandler::OnAdded(Added&) { SetForcesEnabled(false); }

void GolemZeroGravityHandler::OnRemoved(Removed&) { SetForcesEnabled(true); }

void GolemZeroGravityHandler::SetForcesEnabled(bool enabled) {
    // Handles that no longer lead to a force are skipped.
    for (const auto& handle : _articulationConstantForces)
        if (::WildWeave::ArticulationConstantForce* force = handle.Get()) force->SetEnabled(enabled);
}

} // namespace Verrin::WildWeave::Agents::Golem
