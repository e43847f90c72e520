#pragma once
// The scene restart in scene and template files.
namespace WildWeave::TowerServices {

void RegisterSceneRestartFieldTables();

} // namespace WildWeave::TowerServices
