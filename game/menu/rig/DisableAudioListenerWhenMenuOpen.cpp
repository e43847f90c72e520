/*
 * Turns the adding and removing of one component on an entity into switching the AudioListener on
 * this object off and on. OnEnable copies the injected entity and subscribes both handlers to the
 * copy; OnDisable takes them off that same copy and then clears it, so the two stay matched even
 * if SetEntity runs in between.
 */
#include "game/menu/rig/DisableAudioListenerWhenMenuOpen.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Verrin::Menu {

using Entities::Events::EntityEventListenerDelegateExtensions;

void DisableAudioListenerWhenMenuOpen::OnEnable() {
    _subscribedEntity = _entity;
    // With a null entity nothing is subscribed, and OnDisable returns early on the same test.
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::SubscribeTo<&DisableAudioListenerWhenMenuOpen::OnMenuOpened>(_subscribedEntity, this);
    EntityEventListenerDelegateExtensions::SubscribeTo<&DisableAudioListenerWhenMenuOpen::OnMenuClosed>(_subscribedEntity, this);
}

void DisableAudioListenerWhenMenuOpen::OnDisable() {
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DisableAudioListenerWhenMenuOpen::OnMenuOpened>(_subscribedEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DisableAudioListenerWhenMenuOpen::OnMenuClosed>(_subscribedEntity, this);
    _subscribedEntity = Entities::Entity::Null;
}

void DisableAudioListenerWhenMenuOpen::OnMenuOpened(Entities::Events::EntityComponentAddedEvent<MenuOpenComponent>&) {
    SetListenerEnabled(false);
}

void DisableAudioListenerWhenMenuOpen::OnMenuClosed(Entities::Events::EntityComponentRemovedEvent<MenuOpenComponent>&) {
    SetListenerEnabled(true);
}

void DisableAudioListenerWhenMenuOpen::SetListenerEnabled(bool enabled) {
    // Looked up on each call, so no listener pointer is held between events; an object without one
    // is left alone.
    if (auto* listener = sceneObject().GetComponent<Engine::AudioListener>()) listener->SetEnabled(enabled);
}

} // namespace Verrin::Menu
