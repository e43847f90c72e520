#pragma once
// The field tables of the dungeon's culling components: "WildWeave.CullingSystemsInstaller",
// "WildWeave.CullingCamera", "WildWeave.DungeonCullingCamera", "WildWeave.DungeonCullingManager" (no
// fields), "WildWeave.EventWhenFarFromUsersTile" ("_maxPathDistance"), "WildWeave.OcclusionZone"
// ("_bounds" as {"center", "size"}, "_includedRenderers", "_occludedZones", "_occludedDoorways"),
// "WildWeave.OcclusionDoorway" ("_occludedZones", "_occludedDoorways") and "WildWeave.OcclusionZoneCamera".
// Guarded: every caller may call it; the first call registers.
namespace WildWeave {

void RegisterDungeonCullingFieldTables();

} // namespace WildWeave
