/*
 * Blurs elements that gain focus through pointer input. Update keeps a flag for whether the last
 * UI action was a click or navigation, and OnFocusIn asks IsPointerInput, which prefers the device
 * service over that flag when one was injected. The callback follows the document's root: OnEnable
 * registers it or moves it to a new root, and OnDestroy takes it off.
 */
#include "game/menu/classes/DisableFocusWithPointerDevices.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"

namespace Verrin::Menu {

namespace {

using FocusIn = Engine::Delegate<void(Engine::UIElements::FocusInEvent&)>;

constexpr const char* PointerActions[] = {"Click", "RightClick", "MiddleClick"};
constexpr const char* NavigationActions[] = {"Navigate", "PrevTab", "NextTab"};

bool AnyPressedThisFrame(const Engine::InputActionMap& map, const char* const (&names)[3]) {
    for (const char* name : names)
        if (const Engine::InputAction* action = map.FindAction(name); action != nullptr && action->WasPressedThisFrame())
            return true;
    return false;
}

} // namespace

void DisableFocusWithPointerDevices::OnEnable() {
    Engine::UIElements::UIDocument* document = _uiDocument.Get();
    Engine::UIElements::VisualElement* root = document != nullptr ? document->rootVisualElement() : nullptr;
    // Enabling again with the same root stops here, so the callback is not registered twice; a
    // different root takes it over from the old one, if that still exists.
    if (root == nullptr || _root.lock().get() == root) return;
    if (const auto previous = _root.lock()) previous->UnregisterCallback(FocusIn::From<&DisableFocusWithPointerDevices::OnFocusIn>(this),
                                                                         Engine::UIElements::TrickleDown::TrickleDown);
    root->RegisterCallback(FocusIn::From<&DisableFocusWithPointerDevices::OnFocusIn>(this), Engine::UIElements::TrickleDown::TrickleDown);
    _root = root->weak_from_this();
}

void DisableFocusWithPointerDevices::OnDestroy() {
    if (const auto root = _root.lock())
        root->UnregisterCallback(FocusIn::From<&DisableFocusWithPointerDevices::OnFocusIn>(this), Engine::UIElements::TrickleDown::TrickleDown);
    _root.reset();
}

void DisableFocusWithPointerDevices::Update() { ReadActions(); }

void DisableFocusWithPointerDevices::ReadActions() {
    const std::shared_ptr<Engine::InputActionAsset>& actions = Engine::InputSystem::actions();
    if (const Engine::InputActionMap* map = actions != nullptr ? actions->FindActionMap(UIMap) : nullptr) {
        if (AnyPressedThisFrame(*map, PointerActions)) _lastInteractionWasPointer = true;
        // Read after the clicks, so a frame with both counts as navigation; a frame with neither
        // leaves the flag as it was.
        if (AnyPressedThisFrame(*map, NavigationActions)) _lastInteractionWasPointer = false;
    }
    // Read from the keyboard itself, so Tab counts even when the project-wide actions or their map
    // are missing.
    if (const Engine::Keyboard* keyboard = Engine::Keyboard::current();
        keyboard != nullptr && keyboard->key(Engine::Key::Tab).wasPressedThisFrame())
        _lastInteractionWasPointer = false;
}

bool DisableFocusWithPointerDevices::IsPointerInput() const {
    // With a device known, the flag from ReadActions plays no part.
    if (_lastUsedInputDevice != nullptr) return !_lastUsedInputDevice->IsGamepad();
    return _lastInteractionWasPointer;
}

void DisableFocusWithPointerDevices::OnFocusIn(Engine::UIElements::FocusInEvent& focusEvent) {
    Engine::UIElements::VisualElement* target = focusEvent.target();
    if (target == nullptr || !IsPointerInput() || target->ClassListContains(ForceAllowFocusClass)) return;
    target->Blur();
}

} // namespace Verrin::Menu
