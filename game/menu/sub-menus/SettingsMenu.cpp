/*
 * Adds the height buttons to the tabbed page: they are looked up once, hooked while the page is
 * enabled, and each press goes through ChangeHeight to the floor adjustment and then to the
 * label's binding.
 */
#include "game/menu/sub-menus/SettingsMenu.h"

#include "engine/base/Delegate.h"
#include "engine/uitk/DataBinding.h"
#include "game/menu/sub-menus/Elements.h"

namespace Verrin::Menu::SubMenus {

using Engine::UIElements::Button;

SettingsMenu::SettingsMenu(std::shared_ptr<Engine::UIElements::VisualElement> rootElement)
    : DefaultSubMenuWithTabs(rootElement) {
    _lowerHeightButton = FindElement<Button>(rootElement.get(), "LowerUserHeight");
    _raiseHeightButton = FindElement<Button>(rootElement.get(), "RaiseUserHeight");
    _userHeightLabel = FindElement<Engine::UIElements::Label>(rootElement.get(), "UserHeightLabel");
}

// Unhooks by itself, because a page destroyed while enabled has not been through OnDisable.
SettingsMenu::~SettingsMenu() { UnhookButtons(); }

void SettingsMenu::OnEnable() {
    DefaultSubMenuWithTabs::OnEnable();
    // The flag guards only these two buttons; the base is called on each enable. Without it a
    // repeated enable would move the floor by 0.10 per press.
    if (_buttonsHooked) return;
    _buttonsHooked = true;
    if (const auto lower = _lowerHeightButton.lock()) lower->clicked.Add(Engine::Delegate<void()>::From<&SettingsMenu::OnLowerHeight>(this));
    if (const auto raise = _raiseHeightButton.lock()) raise->clicked.Add(Engine::Delegate<void()>::From<&SettingsMenu::OnRaiseHeight>(this));
}

void SettingsMenu::OnDisable() {
    DefaultSubMenuWithTabs::OnDisable();
    UnhookButtons();
}

void SettingsMenu::UnhookButtons() {
    if (!_buttonsHooked) return;
    _buttonsHooked = false;
    if (const auto lower = _lowerHeightButton.lock()) lower->clicked.Remove(Engine::Delegate<void()>::From<&SettingsMenu::OnLowerHeight>(this));
    if (const auto raise = _raiseHeightButton.lock()) raise->clicked.Remove(Engine::Delegate<void()>::From<&SettingsMenu::OnRaiseHeight>(this));
}

void SettingsMenu::ChangeHeight(float by) {
    // The step is added to the current height with no limit applied here. The binding is marked
    // dirty even without a floor adjustment.
    if (_floorAdjustment != nullptr) _floorAdjustment->SetHeight(_floorAdjustment->Height() + by);
    if (const auto label = _userHeightLabel.lock())
        if (Engine::UIElements::DataBinding* binding = label->GetBinding("text")) binding->MarkDirty();
}

} // namespace Verrin::Menu::SubMenus
