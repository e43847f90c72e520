#pragma once
// The field tables of the dungeon run's scene components: "WildWeave.ActiveDungeonAssigner" (no fields:
// it finds the runtime dungeon on its own object). Guarded: every caller may call it; the first call
// registers.
namespace WildWeave {

void RegisterDungeonRunFieldTables();

} // namespace WildWeave
