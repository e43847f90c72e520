#pragma once
// Puts exactly one of "landscape" (the screen wider than high) and "portrait" on the menu's element
// "Main-Menu". Each frame the screen's aspect is compared with the one applied last (portrait before
// any) and applied when it differs, so a turn of the screen while the menu is closed shows on the next
// frame; opening the menu (MenuOpenComponent added to the context entity) applies it at once, changed
// or not. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/VisualElement.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace Verrin::Menu {

void RegisterMenuClassesFieldTables();

class MenuSetPortraitLandscapeClass : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(_entity); }
    void SetEntity(Entities::Entity entity) { _entity = entity; }
    // Editor data.
    void SetUIDocument(Engine::Handle<Engine::UIElements::UIDocument> document) { _uiDocument = document; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterMenuClassesFieldTables();

    void OnMenuOpened(Entities::Events::EntityComponentAddedEvent<MenuOpenComponent>& entityEvent);
    static bool IsLandscape();
    void Apply(bool landscape);

    Entities::Entity _entity;
    Engine::Handle<Engine::UIElements::UIDocument> _uiDocument;
    bool _isLandscapeCached = false;
    std::weak_ptr<Engine::UIElements::VisualElement> _mainMenuElement;
    // The entity subscribed to, so that a later injection cannot strand the listener.
    Entities::Entity _subscribedEntity;
};

} // namespace Verrin::Menu
