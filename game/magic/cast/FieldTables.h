#pragma once
// The stored fields of the default cast, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterCastFieldTables();

} // namespace WildWeave
