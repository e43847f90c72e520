#pragma once
// The stored fields of the explosives' countdown and of the scene's camera-shake handler, for scene
// and template files. Guarded: every test and the runner may call it; main thread, at start-up.
namespace Verrin::WildWeave::Explosive {

void RegisterExplosiveFieldTables();

} // namespace Verrin::WildWeave::Explosive
