#include "game/menu/sub-menus/SubMenuNames.h"

#include "game/menu/sub-menus/EulaMenu.h"
#include "game/menu/sub-menus/LandingMenu.h"
#include "game/menu/traversal/SubMenuTypes.h"

namespace Verrin::Menu::SubMenus {

void RegisterSubMenuTypes() {
    SubMenuTypes::Register<LandingMenu>(LandingMenuName);
    SubMenuTypes::Register<EulaMenu>(EulaMenuName);
}

} // namespace Verrin::Menu::SubMenus
