#pragma once
// The stored fields of the held magic's scene components (the held magic, its installer, the hand
// energy effects and their installer, the air drawing, the hand templates), for scene and template
// files. Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterHeldMagicFieldTables();

} // namespace WildWeave
