#pragma once
// Silences the gameplay listener on its own object while the menu is open: the listener is disabled
// when MenuOpenComponent is added to the context entity and enabled again when it is removed.
// Main thread only.
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace Verrin::Menu {

class DisableAudioListenerWhenMenuOpen : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(_entity); }
    void SetEntity(Entities::Entity entity) { _entity = entity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMenuOpened(Entities::Events::EntityComponentAddedEvent<MenuOpenComponent>& entityEvent);
    void OnMenuClosed(Entities::Events::EntityComponentRemovedEvent<MenuOpenComponent>& entityEvent);
    void SetListenerEnabled(bool enabled);

    Entities::Entity _entity;
    // The entity subscribed to, so a later injection cannot strand the listeners.
    Entities::Entity _subscribedEntity;
};

} // namespace Verrin::Menu
