#pragma once
// The stored fields of the shield spell and the shield template's components, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterShieldFieldTables();

} // namespace WildWeave
