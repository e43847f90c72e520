#pragma once
// The stored fields of telekinesis: the hand's grab, force grab and fling, the hover managers and the glow, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterTelekinesisFieldTables();

} // namespace WildWeave
