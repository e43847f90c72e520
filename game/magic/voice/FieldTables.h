#pragma once
// The stored fields of the spoken-spell and spoken-gather handlers, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterMagicVoiceFieldTables();

} // namespace WildWeave
