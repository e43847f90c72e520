#pragma once
// The field tables of the dungeon's culling components: "WildWeave.CullingSystemsInstaller",
// "WildWeave.CullingCamera", "WildWeave.DungeonCullingCamera", "WildWeave.DungeonCullingManager" (no
// fields), "WildWeave.EventWhenFarFromUsersTile" ("_maxPathDistance"). Guarded: every caller may call
// it; the first call registers.
namespace WildWeave {

void RegisterDungeonCullingFieldTables();

} // namespace WildWeave
