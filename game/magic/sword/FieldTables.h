#pragma once
// The stored fields of the sword and its blade's components, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterSwordFieldTables();

} // namespace WildWeave
