#pragma once
// The stored fields of the tower's props for scene files (the game manager, which has none of its own:
// the skull gives it its reference; the cauldron's water and its entity's mark). Guarded; main thread, at start-up.
namespace WildWeave {

void RegisterTowerFieldTables();

} // namespace WildWeave
