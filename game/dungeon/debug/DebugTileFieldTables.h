#pragma once
// The tile commands' component for scene files: "WildWeave.Code.CairnworkDebugTileSpawner" (no stored
// fields: its runtime dungeon is wired, its services injected). Registration is guarded: every caller
// may call it. Main thread only.
namespace WildWeave::Code {

void RegisterDungeonDebugFieldTables();

} // namespace WildWeave::Code
