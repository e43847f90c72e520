/*
 * On each menu-open event from the entity it listens to, finds the tab view inside the settings
 * element and marks the bindings below it dirty, so the fields reload from their properties.
 * Subscribing and unsubscribing follow enable and disable.
 */
#include "game/menu/settings/SettingsUIRefresher.h"

#include "engine/uitk/DataBinding.h"
#include "engine/uitk/VisualElement.h"
#include "game/menu/settings/SettingsUIGenerator.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Verrin::Menu::Settings {

using Entities::Events::EntityEventListenerDelegateExtensions;

namespace {

// Recurses through the descendants only; bindings set on the element passed in are left alone.
void MarkBindingsDirty(Engine::UIElements::VisualElement& element) {
    for (const auto& child : element.Children()) {
        for (const auto& binding : child->bindings()) binding->MarkDirty();
        MarkBindingsDirty(*child);
    }
}

} // namespace

void SettingsUIRefresher::OnEnable() {
    // The copy lets OnDisable unsubscribe from this same entity even if SetEntity has replaced
    // _entity meanwhile.
    _subscribedEntity = _entity;
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::SubscribeTo<&SettingsUIRefresher::OnMenuOpenComponentAddedEvent>(_subscribedEntity, this);
}

void SettingsUIRefresher::OnDisable() {
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&SettingsUIRefresher::OnMenuOpenComponentAddedEvent>(_subscribedEntity, this);
    _subscribedEntity = Entities::Entity::Null;
}

void SettingsUIRefresher::OnMenuOpenComponentAddedEvent(Entities::Events::EntityComponentAddedEvent<MenuOpenComponent>&) {
    if (!_uiDocument) return;
    Engine::UIElements::VisualElement* root = _uiDocument->rootVisualElement();
    if (root == nullptr) return;
    // Looked up anew on each event, so no element pointer is held between openings.
    Engine::UIElements::VisualElement* settings = root->Q(SettingsUIGenerator::SettingsElementName);
    if (settings == nullptr) return;
    if (Engine::UIElements::VisualElement* tabView = settings->Q(SettingsUIGenerator::TabViewElementName))
        MarkBindingsDirty(*tabView);
}

} // namespace Verrin::Menu::Settings
