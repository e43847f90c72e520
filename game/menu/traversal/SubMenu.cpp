/*
 * Switches a sub-menu's root between flex and none; an expired root is skipped, yet the hook still
 * runs.
 */
#include "game/menu/traversal/SubMenu.h"

namespace Verrin::Menu {

void SubMenu::Show() {
    if (const auto root = RootElement.lock()) root->SetDisplay(Engine::UIElements::DisplayStyle::Flex);
    OnShow();
}

void SubMenu::Hide() {
    if (const auto root = RootElement.lock()) root->SetDisplay(Engine::UIElements::DisplayStyle::None);
    OnHide();
}

} // namespace Verrin::Menu
