#pragma once
// The compendium: tabs as every tabbed sub-menu, in the container "Compendium". Main thread only.
#include "game/menu/sub-menus/DefaultSubMenuWithTabs.h"

namespace Verrin::Menu::SubMenus {

class CompendiumMenu : public DefaultSubMenuWithTabs {
public:
    using DefaultSubMenuWithTabs::DefaultSubMenuWithTabs;
    const char* ClassContainerName() const override { return "Compendium"; }
};

} // namespace Verrin::Menu::SubMenus
