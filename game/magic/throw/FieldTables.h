#pragma once
// The stored fields of throw detection, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterThrowFieldTables();

} // namespace WildWeave
