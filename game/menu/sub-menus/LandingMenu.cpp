/*
 * Wires the ten landing-page buttons to events. The constructor looks each button up once and
 * pairs it with its handler in one table, and enabling and disabling walk that same table to add
 * and remove the handlers. A press raises its event at once or, for the three page buttons, on the
 * next frame. Showing picks the back button's wording and makes the page the focus view. The
 * elements are held weakly, so each use locks first and skips one that is gone.
 */
#include "game/menu/sub-menus/LandingMenu.h"

#include "game/concepts/events/OpenApplicationUrlEvent.h"
#include "game/concepts/events/RateUsMenuOptionSelectedEvent.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/QuitGameEvent.h"
#include "game/menu/sub-menus/Elements.h"
#include "game/menu/traversal/MenuHandler.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Menu::SubMenus {

using Engine::UIElements::Button;
using Engine::UIElements::Label;
using Entities::Events::EntityEvents;

namespace {

// Raised a frame later, counted while paused, so the press that asked finishes on this page first.
template <class TEvent>
void RaiseNextFrame() {
    // The lambda captures nothing, so the event can still be raised if the page is hidden or
    // destroyed during the wait.
    Common::DelayedInvoke::DelayTillNextFrameIgnorePause(
        Engine::Action::FromLambda(Engine::Detail::TypeTagOf<TEvent>(), [] { EntityEvents::Invoke(TEvent{}); }));
}

} // namespace

LandingMenu::LandingMenu(std::shared_ptr<Engine::UIElements::VisualElement> rootElement) : SubMenu(rootElement) {
    Engine::UIElements::VisualElement* root = rootElement.get();
    _backLandingButton = FindElement<Button>(root, "back-landing-button");
    // Searched from inside the back button, so that button has to be looked up first.
    _backLandingLabel = FindElement<Label>(_backLandingButton.lock().get(), {});
    _settingsLandingButton = FindElement<Button>(root, "settings-landing-button");
    _codexLandingButton = FindElement<Button>(root, "codex-landing-button");
    _tasksLandingButton = FindElement<Button>(root, "tasks-landing-button");
    _quitLandingButton = FindElement<Button>(root, "quit-landing-button");
    _tiktokCommunityButton = FindElement<Button>(root, "tiktok-community-button");
    _discordCommunityButton = FindElement<Button>(root, "discord-community-button");
    _xCommunityButton = FindElement<Button>(root, "x-community-button");
    _websiteCommunityButton = FindElement<Button>(root, "website-community-button");
    _rateUsCommunityButton = FindElement<Button>(root, "rate-us-community-button");
    using D = Engine::Delegate<void()>;
    // The delegates point at this object, and the table's size is fixed in the header, so an added
    // button needs a larger array there.
    _hooks = {{
        {_backLandingButton, D::From<&LandingMenu::OnBack>(this)},
        {_settingsLandingButton, D::From<&LandingMenu::OnSettings>(this)},
        {_codexLandingButton, D::From<&LandingMenu::OnCodex>(this)},
        {_tasksLandingButton, D::From<&LandingMenu::OnTasks>(this)},
        {_quitLandingButton, D::From<&LandingMenu::OnQuit>(this)},
        {_tiktokCommunityButton, D::From<&LandingMenu::OnTiktok>(this)},
        {_discordCommunityButton, D::From<&LandingMenu::OnDiscord>(this)},
        {_xCommunityButton, D::From<&LandingMenu::OnX>(this)},
        {_websiteCommunityButton, D::From<&LandingMenu::OnWebsite>(this)},
        {_rateUsCommunityButton, D::From<&LandingMenu::OnRateUs>(this)},
    }};
}

// A page destroyed while enabled must still unhook, as the buttons can outlive it and would call
// into a dead object.
LandingMenu::~LandingMenu() { Unhook(); }

void LandingMenu::OnEnable() {
    // A second enable without a disable would add the handlers twice, and one press would raise
    // its event twice.
    if (_hooked) return;
    _hooked = true;
    for (const Hook& hook : _hooks)
        if (const auto button = hook.button.lock()) button->clicked.Add(hook.onClick);
}

void LandingMenu::OnDisable() { Unhook(); }

void LandingMenu::Unhook() {
    if (!_hooked) return;
    _hooked = false;
    for (const Hook& hook : _hooks)
        if (const auto button = hook.button.lock()) button->clicked.Remove(hook.onClick);
}

void LandingMenu::OnShow() {
    // An unset start answer counts as not started in the menu, so the page then reads "Continue".
    const bool firstMenu = MenuHandler::StartedSceneInMenu().value_or(false) && !MenuHandler::HasExitedMenuOnce();
    if (const auto label = _backLandingLabel.lock()) label->SetText(firstMenu ? PlayText : ContinueText);
    if (const auto back = _backLandingButton.lock()) back->EnableInClassList(ContinueClass, !firstMenu);
    if (_initialFocusHandler != nullptr) _initialFocusHandler->SetCurrentView(RootElement.lock().get());
}

void LandingMenu::OnBack() { EntityEvents::Invoke(ReturnMenuEvent{}); }

void LandingMenu::OnSettings() { RaiseNextFrame<OpenSettingsMenuEvent>(); }

void LandingMenu::OnCodex() { RaiseNextFrame<OpenCodexMenuEvent>(); }

void LandingMenu::OnTasks() { RaiseNextFrame<OpenTasksMenuEvent>(); }

void LandingMenu::OnQuit() { EntityEvents::Invoke(QuitGameEvent{}); }

void LandingMenu::OnRateUs() {
    // Raised before the address is checked, so the choice is reported even when there is no store
    // address to open.
    EntityEvents::Invoke(::WildWeave::RateUsMenuOptionSelectedEvent{});
    OpenAddress(_addresses.RateUs);
}

void LandingMenu::OpenAddress(const std::string& address) {
    if (address.empty()) return;
    EntityEvents::Invoke(::WildWeave::OpenApplicationUrlEvent{address});
}

} // namespace Verrin::Menu::SubMenus
