#pragma once
// The stored fields of lightning and its bolt, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterLightningFieldTables();

} // namespace WildWeave
