#include "game/menu/sub-menus/LandingMenu.h"

#include "engine/base/Delegate.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/QuitGameEvent.h"
#include "game/menu/traversal/MenuHandler.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Menu::SubMenus {

using Engine::UIElements::Button;
using Engine::UIElements::Label;
using Entities::Events::EntityEvents;

namespace {

template <class T>
std::weak_ptr<T> Find(Engine::UIElements::VisualElement* under, std::string_view name) {
    if (under == nullptr) return {};
    T* found = under->Q<T>(name);
    if (found == nullptr) return {};
    return std::static_pointer_cast<T>(found->shared_from_this());
}

} // namespace

LandingMenu::LandingMenu(std::shared_ptr<Engine::UIElements::VisualElement> rootElement) : SubMenu(rootElement) {
    _backLandingButton = Find<Button>(rootElement.get(), "back-landing-button");
    _backLandingLabel = Find<Label>(_backLandingButton.lock().get(), {});
    _quitLandingButton = Find<Button>(rootElement.get(), "quit-landing-button");
}

void LandingMenu::OnEnable() {
    if (const auto back = _backLandingButton.lock()) back->clicked.Add(Engine::Delegate<void()>::From<&LandingMenu::OnBack>(this));
    if (const auto quit = _quitLandingButton.lock()) quit->clicked.Add(Engine::Delegate<void()>::From<&LandingMenu::OnQuit>(this));
}

void LandingMenu::OnDisable() {
    if (const auto back = _backLandingButton.lock()) back->clicked.Remove(Engine::Delegate<void()>::From<&LandingMenu::OnBack>(this));
    if (const auto quit = _quitLandingButton.lock()) quit->clicked.Remove(Engine::Delegate<void()>::From<&LandingMenu::OnQuit>(this));
}

void LandingMenu::OnShow() {
    const bool firstMenu = MenuHandler::StartedSceneInMenu().value_or(false) && !MenuHandler::HasExitedMenuOnce();
    if (const auto label = _backLandingLabel.lock()) label->SetText(firstMenu ? PlayText : ContinueText);
    if (const auto back = _backLandingButton.lock()) back->EnableInClassList(ContinueClass, !firstMenu);
}

void LandingMenu::OnBack() { EntityEvents::Invoke(ReturnMenuEvent{}); }

void LandingMenu::OnQuit() { EntityEvents::Invoke(QuitGameEvent{}); }

} // namespace Verrin::Menu::SubMenus
