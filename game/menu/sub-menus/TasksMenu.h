#pragma once
// The tasks: tabs as every tabbed sub-menu, in the container "Tasks". Main thread only.
#include "game/menu/sub-menus/DefaultSubMenuWithTabs.h"

namespace Verrin::Menu::SubMenus {

class TasksMenu : public DefaultSubMenuWithTabs {
public:
    using DefaultSubMenuWithTabs::DefaultSubMenuWithTabs;
    const char* ClassContainerName() const override { return "Tasks"; }
};

} // namespace Verrin::Menu::SubMenus
