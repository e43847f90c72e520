/*
 * The factory creates the label and its attribute sets the action path; Init then stores the
 * services, subscribes and refreshes the sprite once. Each later group change runs the same
 * refresh, which looks the action up again. The _subscribed flag lets Init, the detach callback
 * and the destructor all call Unsubscribe, whichever comes first.
 */
#include "game/menu/input/MenuInputLabel.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/uitk/VisualTreeAsset.h"

namespace Verrin::Menu {

namespace UI = Engine::UIElements;

namespace {
using GroupChanged = Engine::Delegate<void(const std::string&)>;
using Detached = Engine::Delegate<void(UI::DetachFromPanelEvent&)>;
} // namespace

Engine::InputAction* InputActionReference::action() const {
    const std::shared_ptr<Engine::InputActionAsset>& actions = Engine::InputSystem::actions();
    // The condition groups as (no actions or empty path), so an empty path is never looked up.
    return actions == nullptr || path.empty() ? nullptr : actions->FindAction(path);
}

void MenuInputLabel::RegisterElementType() {
    UI::ElementFactories::Register(TypeName, [] { return std::make_shared<MenuInputLabel>(); },
                                   {{ActionAttribute, [](UI::VisualElement& element, const std::string& value) {
                                         auto* label = dynamic_cast<MenuInputLabel*>(&element);
                                         if (label == nullptr || value.empty()) return false;
                                         label->SetInputActionReference({value});
                                         return true;
                                     }}});
}

MenuInputLabel::MenuInputLabel() { RegisterCallback(Detached::From<&MenuInputLabel::OnDetached>(this)); }

// A label that never entered a panel gets no detach event, so the destructor has to take the
// delegate bound to it off the service.
MenuInputLabel::~MenuInputLabel() { Unsubscribe(); }

void MenuInputLabel::InjectMembers(Engine::DI::Injector& in) {
    in.Method(this, &MenuInputLabel::Init, {{.optional = true}, {.optional = true}});
}

void MenuInputLabel::Init(std::shared_ptr<WildWeave::LastUsedInputDevice> lastUsedInputDevice,
                          std::shared_ptr<WildWeave::IInputActionBindingInfo> inputActionBindingInfo) {
    // Must run before the members are replaced: Remove has to reach the old service, and a second
    // Init must not leave two subscriptions.
    Unsubscribe();
    _lastUsedInputDevice = std::move(lastUsedInputDevice);
    _inputActionBindingInfo = std::move(inputActionBindingInfo);
    if (_lastUsedInputDevice == nullptr) return;
    _lastUsedInputDevice->LastUsedBindingGroupChanged.Add(GroupChanged::From<&MenuInputLabel::OnBindingGroupChanged>(this));
    _subscribed = true;
    // The handler ignores the group name, so an empty one serves for the first refresh.
    OnBindingGroupChanged({});
}

void MenuInputLabel::OnBindingGroupChanged(const std::string&) {
    if (_inputActionBindingInfo == nullptr) return;
    const Engine::InputAction* action = _inputActionReference.action();
    if (action == nullptr) return;
    std::string sprite;
    if (_inputActionBindingInfo->TryGetInputActionSpriteVanticInput(*action, sprite)) SetSprite(std::move(sprite));
}

// Nothing subscribes again on attaching; a label put back needs another Init.
void MenuInputLabel::OnDetached(UI::DetachFromPanelEvent&) { Unsubscribe(); }

void MenuInputLabel::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (_lastUsedInputDevice != nullptr)
        _lastUsedInputDevice->LastUsedBindingGroupChanged.Remove(
            GroupChanged::From<&MenuInputLabel::OnBindingGroupChanged>(this));
}

} // namespace Verrin::Menu
