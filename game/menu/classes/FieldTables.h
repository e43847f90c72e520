#pragma once
// The menu's layout-class, focus and developer-mode components in scene files.
namespace Verrin::Menu {

void RegisterMenuClassesFieldTables();

} // namespace Verrin::Menu
