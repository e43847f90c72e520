#include "game/menu/sub-menus/EulaMenu.h"

#include "engine/base/Delegate.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Menu::SubMenus {

using Engine::UIElements::Button;
using Entities::Events::EntityEvents;

EulaMenu::EulaMenu(std::shared_ptr<Engine::UIElements::VisualElement> rootElement) : SubMenu(rootElement) {
    if (rootElement == nullptr) return;
    if (Button* accept = rootElement->Q<Button>("accept-button"))
        _acceptButton = std::static_pointer_cast<Button>(accept->shared_from_this());
}

// A menu destroyed while the terms are shown must not leave its close handler behind.
EulaMenu::~EulaMenu() { Unhook(); }

void EulaMenu::OnShow() {
    if (_shown) return;
    _shown = true;
    if (const auto accept = _acceptButton.lock()) accept->clicked.Add(Engine::Delegate<void()>::From<&EulaMenu::OnAccept>(this));
    EntityEvents::Implement<&EulaMenu::OnCloseMenu>(this, CloseHandlerOrder);
}

void EulaMenu::OnHide() { Unhook(); }

void EulaMenu::Unhook() {
    if (!_shown) return;
    _shown = false;
    if (const auto accept = _acceptButton.lock()) accept->clicked.Remove(Engine::Delegate<void()>::From<&EulaMenu::OnAccept>(this));
    EntityEvents::Unimplement<&EulaMenu::OnCloseMenu>(this);
}

void EulaMenu::OnCloseMenu(CloseMenuEvent& entityEvent) { EntityEvents::Consume(entityEvent); }

void EulaMenu::OnAccept() {
    if (_analyticsSaveData != nullptr) {
        _analyticsSaveData->SetHasAcceptedEula(true);
        Saving::SaveData::SaveAll();
    }
    EntityEvents::Invoke(OpenLandingMenuEvent{});
}

} // namespace Verrin::Menu::SubMenus
