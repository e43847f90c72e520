#pragma once
// The menu's components and events in scene files. Sub-menu classes are named by the names given to
// SubMenuTypes; a name never registered refuses the file.
namespace Verrin::Menu {

void RegisterMenuTraversalFieldTables();

} // namespace Verrin::Menu
