#pragma once
// The field tables of the dungeon components (scene and template files): "Engine.Tile" (boundsCenter,
// boundsSize), "Engine.Doorway" (socketSize, blockers, connectors: lists of object ids) and
// "Engine.RuntimeDungeon" (dungeonFlow, seed, shouldRandomizeSeed, maxAttemptCount, generateOnStart).
// Guarded: every caller may call it; the first call registers.
namespace Engine {

void RegisterDungeonFieldTables();

} // namespace Engine
