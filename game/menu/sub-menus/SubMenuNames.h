#pragma once
// Enters this folder's sub-menu classes under the names scene files give them. Main thread only.
namespace Verrin::Menu::SubMenus {

inline constexpr const char* LandingMenuName = "Verrin.Menu.SubMenus.LandingMenu";
inline constexpr const char* EulaMenuName = "Verrin.Menu.SubMenus.EulaMenu";

void RegisterSubMenuTypes();

} // namespace Verrin::Menu::SubMenus
