#pragma once
// The stored fields of the ruins' culling components, for scene and template files. Guarded: every
// test and the runner may call it; main thread, at start-up.
namespace Verrin::WildWeave::Ruins {

void RegisterRuinsFieldTables();

} // namespace Verrin::WildWeave::Ruins
