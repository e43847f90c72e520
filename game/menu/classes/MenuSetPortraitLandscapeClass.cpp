/*
 * Mirrors the screen's aspect as a class on the menu element. Update polls and writes only on a
 * change, while the menu-opened listener writes unconditionally; both go through Apply and keep
 * the same cached value.
 */
#include "game/menu/classes/MenuSetPortraitLandscapeClass.h"

#include "engine/camera/Camera.h"
#include "game/menu/classes/MenuSetPlatformClasses.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Verrin::Menu {

using Entities::Events::EntityEventListenerDelegateExtensions;

void MenuSetPortraitLandscapeClass::OnEnable() {
    Engine::UIElements::UIDocument* document = _uiDocument.Get();
    Engine::UIElements::VisualElement* root = document != nullptr ? document->rootVisualElement() : nullptr;
    Engine::UIElements::VisualElement* menu = root != nullptr ? root->Q(MenuSetPlatformClasses::MenuElementName) : nullptr;
    // Looked up only here, so the tree must be built before the component is enabled; otherwise
    // Apply finds nothing to write to.
    _mainMenuElement = menu != nullptr ? menu->weak_from_this() : std::weak_ptr<Engine::UIElements::VisualElement>();
    _subscribedEntity = _entity;
    // Without an entity there is no opening event, but Update still follows the screen.
    if (!_subscribedEntity.IsNull())
        EntityEventListenerDelegateExtensions::SubscribeTo<&MenuSetPortraitLandscapeClass::OnMenuOpened>(_subscribedEntity, this);
}

void MenuSetPortraitLandscapeClass::OnDisable() {
    if (!_subscribedEntity.IsNull())
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&MenuSetPortraitLandscapeClass::OnMenuOpened>(_subscribedEntity, this);
    _subscribedEntity = Entities::Entity::Null;
}

void MenuSetPortraitLandscapeClass::Update() {
    const bool landscape = IsLandscape();
    // The cache starts as false, so a 600 by 800 screen matches it on the first frame and no class
    // is written.
    if (landscape == _isLandscapeCached) return;
    _isLandscapeCached = landscape;
    Apply(landscape);
}

void MenuSetPortraitLandscapeClass::OnMenuOpened(Entities::Events::EntityComponentAddedEvent<MenuOpenComponent>&) {
    // Refreshing the cache too keeps the next Update from applying the same value again.
    _isLandscapeCached = IsLandscape();
    Apply(_isLandscapeCached);
}

// A square screen counts as portrait.
bool MenuSetPortraitLandscapeClass::IsLandscape() { return Engine::Screen::width() > Engine::Screen::height(); }

void MenuSetPortraitLandscapeClass::Apply(bool landscape) {
    const std::shared_ptr<Engine::UIElements::VisualElement> menu = _mainMenuElement.lock();
    if (menu == nullptr) return;
    menu->EnableInClassList("landscape", landscape);
    menu->EnableInClassList("portrait", !landscape);
}

} // namespace Verrin::Menu
