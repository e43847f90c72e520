/*
 * Shows the licence terms with an accept and a privacy policy button, and consumes close requests
 * for as long as its handlers are attached. The constructor finds the controls, OnShow attaches
 * the handlers and Unhook detaches them. Accepting stores the consent and raises the event for the
 * landing menu.
 */
#include "game/menu/sub-menus/EulaMenu.h"

#include "engine/base/Delegate.h"
#include "engine/uitk/ScrollView.h"
#include "game/concepts/events/OpenApplicationUrlEvent.h"
#include "game/menu/sub-menus/Elements.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/saving/SaveData.h"

namespace Verrin::Menu::SubMenus {

using Engine::UIElements::Button;
using Entities::Events::EntityEvents;

// Controls are looked up here, so OnShow and OnHide can use the scroll handler without a null
// check.
EulaMenu::EulaMenu(std::shared_ptr<Engine::UIElements::VisualElement> rootElement) : SubMenu(rootElement) {
    _privacyPolicyButton = FindElement<Button>(rootElement.get(), "privacy-policy-button");
    _acceptButton = FindElement<Button>(rootElement.get(), "accept-button");
    _scrollViewHandler = std::make_unique<ScrollViewHandler>(
        rootElement, FindElement<Engine::UIElements::ScrollView>(rootElement.get(), {}).lock());
}

// A menu destroyed while the terms are shown must not leave its close handler behind.
EulaMenu::~EulaMenu() { Unhook(); }

void EulaMenu::OnShow() {
    // Handlers are attached once per showing, while focus and scrolling below are set again on a
    // repeated show.
    if (!_shown) {
        _shown = true;
        if (const auto accept = _acceptButton.lock()) accept->clicked.Add(Engine::Delegate<void()>::From<&EulaMenu::OnAccept>(this));
        if (const auto privacy = _privacyPolicyButton.lock())
            privacy->clicked.Add(Engine::Delegate<void()>::From<&EulaMenu::OnPrivacyPolicy>(this));
        EntityEvents::Implement<&EulaMenu::OnCloseMenu>(this, CloseHandlerOrder);
    }
    if (_initialFocusHandler != nullptr) _initialFocusHandler->SetCurrentView(RootElement.lock().get());
    _scrollViewHandler->Enable();
}

void EulaMenu::OnHide() {
    Unhook();
    _scrollViewHandler->Disable();
}

void EulaMenu::OnDisable() { _scrollViewHandler->Disable(); }

// Reached from OnHide and the destructor; the flag makes a second call do nothing. Buttons whose
// tree is gone are skipped, but the close handler is still removed.
void EulaMenu::Unhook() {
    if (!_shown) return;
    _shown = false;
    if (const auto accept = _acceptButton.lock()) accept->clicked.Remove(Engine::Delegate<void()>::From<&EulaMenu::OnAccept>(this));
    if (const auto privacy = _privacyPolicyButton.lock())
        privacy->clicked.Remove(Engine::Delegate<void()>::From<&EulaMenu::OnPrivacyPolicy>(this));
    EntityEvents::Unimplement<&EulaMenu::OnCloseMenu>(this);
}

void EulaMenu::OnCloseMenu(CloseMenuEvent& entityEvent) { EntityEvents::Consume(entityEvent); }

void EulaMenu::OnAccept() {
    if (_analyticsSaveData != nullptr) {
        // The flag is set before SaveAll so that this save includes it, and both come before the
        // menu change. Without save data the landing menu still opens, but nothing is recorded.
        _analyticsSaveData->SetHasAcceptedEula(true);
        Saving::SaveData::SaveAll();
    }
    EntityEvents::Invoke(OpenLandingMenuEvent{});
}

void EulaMenu::OnPrivacyPolicy() {
    // With no address configured, a click does nothing.
    if (_addresses.PrivacyPolicy.empty()) return;
    EntityEvents::Invoke(::WildWeave::OpenApplicationUrlEvent{_addresses.PrivacyPolicy});
}

} // namespace Verrin::Menu::SubMenus
