#pragma once
// The stored fields of the tower's props for scene files (so far the game manager, which has none of its
// own: the skull gives it its reference). Guarded; main thread, at start-up.
namespace WildWeave {

void RegisterTowerFieldTables();

} // namespace WildWeave
