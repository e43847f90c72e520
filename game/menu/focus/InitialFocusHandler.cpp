/*
 * Focus reaches a view's marked element by two routes: at once when a view is set or the handler
 * starts, and later through the device's binding group event. Both use the same weak target,
 * locked at each use, so an element that has since been destroyed is skipped. Initialize opens the
 * event route and Dispose closes it.
 */
#include "game/menu/focus/InitialFocusHandler.h"

#include "engine/uitk/Panel.h"

namespace Verrin::Menu {

using Engine::UIElements::VisualElement;

void InitialFocusHandler::Initialize() {
    if (_lastUsedInputDevice == nullptr || _subscribed) return;
    _subscribed = true;
    _lastUsedInputDevice->LastUsedBindingGroupChanged.Add(
        Engine::Delegate<void(const std::string&)>::From<&InitialFocusHandler::OnBindingGroupChanged>(this));
    ApplyInitialFocus();
}

void InitialFocusHandler::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    // _subscribed is set only after Initialize has found a device, so the pointer needs no null
    // check here.
    _lastUsedInputDevice->LastUsedBindingGroupChanged.Remove(
        Engine::Delegate<void(const std::string&)>::From<&InitialFocusHandler::OnBindingGroupChanged>(this));
}

void InitialFocusHandler::SetCurrentView(VisualElement* view) {
    VisualElement* target = view == nullptr ? nullptr : view->Q({}, InitialFocusClass);
    // The old target is dropped even when the new view has none, so a later switch to a gamepad
    // cannot focus an element of the previous view.
    _currentInitialFocusTarget = target == nullptr ? std::weak_ptr<VisualElement>() : target->weak_from_this();
    ApplyInitialFocus();
}

void InitialFocusHandler::ApplyInitialFocus() {
    if (!IsGamepad()) return;
    if (const std::shared_ptr<VisualElement> target = _currentInitialFocusTarget.lock()) target->Focus();
}

void InitialFocusHandler::OnBindingGroupChanged(const std::string&) {
    if (!IsGamepad()) return;
    const std::shared_ptr<VisualElement> target = _currentInitialFocusTarget.lock();
    if (target == nullptr) return;
    Engine::UIElements::Panel* panel = target->panel();
    // Focus the player already moved somewhere stays there.
    if (panel != nullptr && panel->focusController().focusedElement() != nullptr) return;
    target->Focus();
}

} // namespace Verrin::Menu
