#pragma once
// The developer tools' handlers in scene and template files.
namespace WildWeave::TowerServices {

void RegisterDebugFieldTables();

} // namespace WildWeave::TowerServices
