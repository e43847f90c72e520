/*
 * Turns the arrival and removal of a component on the user entity into switching a scene object
 * off and on. Enabling subscribes to both events and then looks at the entity's present state;
 * disabling takes the subscriptions back. Both event handlers end in the same setter.
 */
#include "game/snippets/locomotion/DisableUserInputLocomotionHandler.h"

#include "engine/scene/ComponentTypes.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Snippets {

using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

DisableUserInputLocomotionHandler::DisableUserInputLocomotionHandler() {
    static const bool registered = (Engine::ComponentTypes::Register<DisableUserInputLocomotionHandler>(), true);
    (void)registered;
}

void DisableUserInputLocomotionHandler::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userEntity); }

void DisableUserInputLocomotionHandler::OnEnable() {
    // Remembers which entity was subscribed to, so OnDisable unsubscribes from that one even if
    // the injected user entity has changed since.
    _listeningEntity = _userEntity;
    if (_listeningEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::SubscribeTo<&DisableUserInputLocomotionHandler::OnAdded>(_listeningEntity, this);
    EntityEventListenerDelegateExtensions::SubscribeTo<&DisableUserInputLocomotionHandler::OnRemoved>(_listeningEntity, this);
    // Input switched off before this listened would otherwise leave the player walking.
    if (_listeningEntity.Has<::WildWeave::DisableUserInputComponent>()) SetLocomotionActive(false);
}

void DisableUserInputLocomotionHandler::OnDisable() {
    // Null means OnEnable found no user entity and subscribed to nothing.
    if (_listeningEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DisableUserInputLocomotionHandler::OnAdded>(_listeningEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DisableUserInputLocomotionHandler::OnRemoved>(_listeningEntity, this);
    // Cleared so that nothing counts as subscribed until the next OnEnable picks an entity again.
    _listeningEntity = Verrin::Entities::Entity::Null;
}

void DisableUserInputLocomotionHandler::OnAdded(
    Verrin::Entities::Events::EntityComponentAddedEvent<::WildWeave::DisableUserInputComponent>&) {
    SetLocomotionActive(false);
}

void DisableUserInputLocomotionHandler::OnRemoved(
    Verrin::Entities::Events::EntityComponentRemovedEvent<::WildWeave::DisableUserInputComponent>&) {
    SetLocomotionActive(true);
}

void DisableUserInputLocomotionHandler::SetLocomotionActive(bool active) {
    // The handle is resolved at each call, so an object that is unset or gone is simply skipped.
    if (Engine::SceneObject* locomotion = _locomotion.Get()) locomotion->SetActive(active);
}

} // namespace Snippets
