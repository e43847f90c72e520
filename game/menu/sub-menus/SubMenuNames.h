#pragma once
// Enters this folder's sub-menu classes under the names scene files give them, and the field table of
// SubMenuAddressesInstaller. Main thread only.
namespace Verrin::Menu::SubMenus {

inline constexpr const char* LandingMenuName = "Verrin.Menu.SubMenus.LandingMenu";
inline constexpr const char* EulaMenuName = "Verrin.Menu.SubMenus.EulaMenu";
inline constexpr const char* SettingsMenuName = "Verrin.Menu.SubMenus.SettingsMenu";
inline constexpr const char* CompendiumMenuName = "Verrin.Menu.SubMenus.CompendiumMenu";
inline constexpr const char* TasksMenuName = "Verrin.Menu.SubMenus.TasksMenu";

void RegisterSubMenuTypes();

} // namespace Verrin::Menu::SubMenus
