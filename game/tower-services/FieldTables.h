#pragma once
// The stored fields of the tower services' scene components (the trigger broadcaster), for scene and
// template files. Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave::TowerServices {

void RegisterTowerServicesFieldTables();

} // namespace WildWeave::TowerServices
