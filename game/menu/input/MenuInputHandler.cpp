/*
 * Brings a subscribed button action, two entity events and three polled map actions together as
 * menu events. Whether the menu is open is read from the context entity at each request, so no
 * copy of that state is kept here. Open and close requests go through RequestOpen and
 * RequestClose, which test for disabled input; ReturnMenuEvent and the tab events are invoked
 * directly.
 */
#include "game/menu/input/MenuInputHandler.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "game/concepts/components/DisableUserInputComponent.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/input/actions/InputActionIds.h"

namespace Verrin::Menu {

using Entities::Events::EntityEvents;

namespace {

// A missing action counts as not pressed, so the map may define just some of the three.
bool WasPressed(const Engine::InputActionMap& map, const char* action) {
    const Engine::InputAction* found = map.FindAction(action);
    return found != nullptr && found->WasPressedThisFrame();
}

} // namespace

void MenuInputHandler::InjectMembers(Engine::DI::Injector& in) {
    // May stay null; OnEnable then skips this subscription and the other input routes still work.
    in.Optional(_menuAction, Input::InputActionIds::Menu);
    in(_entity);
}

void MenuInputHandler::OnEnable() {
    _subscribedAction = _menuAction;
    if (_subscribedAction != nullptr)
        _subscribedAction->SubscribeOnDown(Input::BooleanInputEventHandler::From<&MenuInputHandler::OnMenuPressed>(this));
    EntityEvents::Implement<&MenuInputHandler::OnToggleMenu>(this, 0);
    EntityEvents::Implement<&MenuInputHandler::OnMenuOption>(this, 0);
}

void MenuInputHandler::OnDisable() {
    if (_subscribedAction != nullptr)
        _subscribedAction->UnsubscribeOnDown(Input::BooleanInputEventHandler::From<&MenuInputHandler::OnMenuPressed>(this));
    _subscribedAction = nullptr;
    EntityEvents::Unimplement<&MenuInputHandler::OnToggleMenu>(this);
    EntityEvents::Unimplement<&MenuInputHandler::OnMenuOption>(this);
}

void MenuInputHandler::Update() {
    // Held by a shared pointer of its own, because the events raised below run listeners while map
    // is still in use.
    const std::shared_ptr<Engine::InputActionAsset> actions = Engine::InputSystem::actions();
    const Engine::InputActionMap* map = actions == nullptr ? nullptr : actions->FindActionMap(UIMap);
    if (map == nullptr) return;
    if (WasPressed(*map, "Cancel")) EntityEvents::Invoke(ReturnMenuEvent{});
    if (WasPressed(*map, "NextTab")) EntityEvents::Invoke(NextTabMenuEvent{});
    if (WasPressed(*map, "PrevTab")) EntityEvents::Invoke(PrevTabMenuEvent{});
}

void MenuInputHandler::OnMenuPressed(Input::IInputAction_Boolean&, Input::InputSource) {
    if (IsMenuOpen())
        EntityEvents::Invoke(ReturnMenuEvent{});
    else
        RequestOpen();
}

void MenuInputHandler::OnToggleMenu(ToggleMenuEvent& entityEvent) {
    if (IsMenuOpen())
        RequestClose();
    else
        RequestOpen();
    EntityEvents::Consume(entityEvent);
}

void MenuInputHandler::OnMenuOption(MenuOptionEvent& entityEvent) {
    // An option that is neither, such as ResetScene, raises nothing here and goes straight to the
    // consume.
    if (entityEvent.Option == MenuOptionEvent::MenuOption::Open) RequestOpen();
    if (entityEvent.Option == MenuOptionEvent::MenuOption::Close) RequestClose();
    EntityEvents::Consume(entityEvent);
}

void MenuInputHandler::RequestOpen() {
    if (!IsUserInputDisabled()) EntityEvents::Invoke(OpenMenuEvent{});
}

void MenuInputHandler::RequestClose() {
    if (!IsUserInputDisabled()) EntityEvents::Invoke(CloseMenuEvent{});
}

// A null entity reads as a closed menu and, below, as enabled input, so each press or toggle then
// asks to open.
bool MenuInputHandler::IsMenuOpen() const { return !_entity.IsNull() && _entity.Has<MenuOpenComponent>(); }

bool MenuInputHandler::IsUserInputDisabled() const {
    return !_entity.IsNull() && _entity.Has<::WildWeave::DisableUserInputComponent>();
}

} // namespace Verrin::Menu
