#pragma once
// The stored fields of the flat-screen hand's telekinesis grab, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterDesktopTelekinesisFieldTables();

} // namespace WildWeave
