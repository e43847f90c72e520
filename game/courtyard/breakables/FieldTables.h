#pragma once
// The stored fields of the breakable and the fracturable object, their breakaway parts and explosive
// settings, for scene and template files. Guarded: every test and the runner may call it; main
// thread, at start-up.
namespace WildWeave {

void RegisterBreakablesFieldTables();

} // namespace WildWeave
