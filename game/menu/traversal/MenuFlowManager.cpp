/*
 * Switches between the sub-menus of an open menu. Opening builds them if needed, hooks the events
 * and shows a first row; row events then lead to ShowRow, and "back" requests to OnReturnMenu,
 * which raises another event instead of switching by itself. Closing removes the hooks and hides
 * everything. The row index ties the state together: the transition table, the sub-menu list and
 * the current row all use it.
 */
#include "game/menu/traversal/MenuFlowManager.h"

#include "engine/core/Log.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Menu {

using Entities::BoxedValue;
using Entities::Entity;
using Entities::Events::EntityEvents;
using Entities::Events::EntityEventsNonGeneric;
using Engine::UIElements::DisplayStyle;
using Engine::UIElements::VisualElement;

Engine::UIElements::VisualElement* MenuFlowManager::DocumentRoot() const {
    const Engine::UIElements::UIDocument* document = _uiDocument.Get();
    return document == nullptr ? nullptr : document->rootVisualElement();
}

std::shared_ptr<SubMenu> MenuFlowManager::SubMenuOf(std::size_t row) const {
    return row < _instantiatedSubMenus.size() ? _instantiatedSubMenus[row] : nullptr;
}

void MenuFlowManager::OnEnable() {
    if (VisualElement* root = DocumentRoot()) root->SetDisplay(DisplayStyle::None);
}

void MenuFlowManager::Initialize() {
    if (_initialized) return;
    // Set before the work is done, so a row that fails below is logged once and not tried again on
    // later openings.
    _initialized = true;
    VisualElement* root = DocumentRoot();
    // The manager holds the container weakly; this local pointer keeps it alive while the
    // sub-menus are made.
    const std::shared_ptr<Engine::DI::DiContainer> container = _container.lock();
    // Filled with nulls up front so that a skipped row keeps its place. With three rows and no
    // element for row 1, the list is {first, null, third}, and ShowRow(2) still finds the third.
    _instantiatedSubMenus.assign(_submenuTransition.size(), nullptr);
    for (std::size_t row = 0; row < _submenuTransition.size(); ++row) {
        const SubMenuTransition& transition = _submenuTransition[row];
        VisualElement* element = root == nullptr ? nullptr : root->Q(transition.MenuVisualElementName);
        if (element == nullptr || !transition.SubMenu || container == nullptr) {
            Engine::Log::Error("The menu has no sub-menu \"" + transition.MenuVisualElementName + "\"", this);
            continue;
        }
        std::shared_ptr<SubMenu> subMenu = transition.SubMenu(*container, element->shared_from_this());
        subMenu->Init();
        _instantiatedSubMenus[row] = std::move(subMenu);
    }
}

void MenuFlowManager::OnMenuOpened() {
    Initialize();
    EntityEvents::Implement<&MenuFlowManager::OnReturnMenu>(this, 0);
    for (std::size_t row = 0; row < _submenuTransition.size(); ++row) {
        // Taken by reference because the handler is stored in the row and OnMenuClosed
        // unsubscribes with that stored one. The table must therefore not be replaced or resized
        // while the menu is open.
        SubMenuTransition& transition = _submenuTransition[row];
        if (transition.EntityEventForSubMenu.IsNull()) continue;
        transition.EventHandler = EntityEventsNonGeneric::NonGenericEntityEventHandler::FromLambda(
            &transition, [this, row](BoxedValue&, Entity, Entity) { ShowRow(row); });
        EntityEventsNonGeneric::SubscribeToPre(transition.EntityEventForSubMenu, transition.EventHandler);
    }
    if (VisualElement* root = DocumentRoot()) root->SetDisplay(DisplayStyle::Flex);
    // Missing save data counts as terms not accepted and selects row 1.
    const std::size_t initialRow = _analyticsSaveData != nullptr && _analyticsSaveData->HasAcceptedEula() ? 0 : 1;
    for (std::size_t row = 0; row < _instantiatedSubMenus.size(); ++row) {
        const std::shared_ptr<SubMenu> subMenu = _instantiatedSubMenus[row];
        if (subMenu == nullptr) continue;
        subMenu->Enable();
        if (row == initialRow) {
            subMenu->Show();
            _currentSubmenuTransition = row;
        } else {
            subMenu->Hide();
        }
    }
    _isOpen = true;
}

// Hides the current sub-menu before showing the next. The row is recorded even when it has no
// sub-menu, so "back" still finds that row's return event.
void MenuFlowManager::ShowRow(std::size_t row) {
    if (_currentSubmenuTransition) {
        if (const std::shared_ptr<SubMenu> shown = SubMenuOf(*_currentSubmenuTransition)) shown->Hide();
        _currentSubmenuTransition.reset();
    }
    if (const std::shared_ptr<SubMenu> next = SubMenuOf(row)) next->Show();
    _currentSubmenuTransition = row;
}

void MenuFlowManager::OnReturnMenu(ReturnMenuEvent& entityEvent) {
    // With no current row there is no return event to look up, so the request is logged and left
    // unconsumed.
    if (!_currentSubmenuTransition) {
        Engine::Log::Error(NoSubMenuError, this);
        return;
    }
    // Copied before the event is raised, since raising it can change the current row. If row 2
    // returns with the event that opens row 0, TryInvoke reaches row 0's pre-listener, and
    // ShowRow(0) has run by the time this request is consumed.
    const Engine::TypeId target = _submenuTransition[*_currentSubmenuTransition].EntityEventToTriggerOnReturn;
    if (target.IsNull())
        EntityEvents::Invoke(CloseMenuEvent{});
    else
        EntityEventsNonGeneric::TryInvoke(target);
    EntityEvents::Consume(entityEvent);
}

void MenuFlowManager::OnMenuClosed() {
    EntityEvents::Unimplement<&MenuFlowManager::OnReturnMenu>(this);
    for (SubMenuTransition& transition : _submenuTransition) {
        // The same test as on opening, so only rows that were subscribed are unsubscribed.
        if (transition.EntityEventForSubMenu.IsNull()) continue;
        EntityEventsNonGeneric::UnsubscribeFromPre(transition.EntityEventForSubMenu, transition.EventHandler);
    }
    for (const std::shared_ptr<SubMenu>& subMenu : _instantiatedSubMenus) {
        if (subMenu == nullptr) continue;
        subMenu->Hide();
        subMenu->Disable();
    }
    if (VisualElement* root = DocumentRoot()) root->SetDisplay(DisplayStyle::None);
    _isOpen = false;
}

void MenuFlowManager::Update() {
    if (!_currentSubmenuTransition) return;
    if (const std::shared_ptr<SubMenu> shown = SubMenuOf(*_currentSubmenuTransition)) shown->Update();
}

void MenuFlowManager::OnDestroy() {
    // The listeners capture this object, so a menu destroyed while open has to remove them first.
    if (_isOpen) OnMenuClosed();
}

} // namespace Verrin::Menu
