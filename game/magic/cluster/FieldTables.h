#pragma once
// The stored fields of the cast cluster and its particles' hits, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterClusterFieldTables();

} // namespace WildWeave
