#pragma once
// Names the menu's rig components for scene files.
namespace Verrin::Menu {

void RegisterMenuRigFieldTables();

} // namespace Verrin::Menu
