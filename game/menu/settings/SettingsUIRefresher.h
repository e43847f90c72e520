#pragma once
// Reloads every field of the settings view from its property each time the menu opens (when
// MenuOpenComponent is added to the context entity), so values changed elsewhere show. Subscribed
// while enabled. Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace Verrin::Menu::Settings {

void RegisterSettingsFieldTables();

class SettingsUIRefresher : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(_entity); }
    void SetEntity(Entities::Entity entity) { _entity = entity; }
    void SetUIDocument(Engine::Handle<Engine::UIElements::UIDocument> document) { _uiDocument = document; }

    void OnMenuOpenComponentAddedEvent(Entities::Events::EntityComponentAddedEvent<MenuOpenComponent>& entityEvent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterSettingsFieldTables();

    Entities::Entity _entity;
    Entities::Entity _subscribedEntity;
    Engine::Handle<Engine::UIElements::UIDocument> _uiDocument;
};

} // namespace Verrin::Menu::Settings
