#pragma once
// The stored fields of the magic effects (the manager and the butterfly, freeze, inflate, lightning and
// madness handlers), for scene and template files. Guarded: every test and the runner may call it;
// main thread, at start-up.
namespace WildWeave {

void RegisterMagicEffectsFieldTables();

} // namespace WildWeave
