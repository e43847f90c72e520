#pragma once
// The stored fields of the lit decals, for scene and template files. Guarded: every test and the
// runner may call it; main thread, at start-up.
namespace Verrin::WildWeave::Rendering::LitDecal {

void RegisterLitDecalFieldTables();

} // namespace Verrin::WildWeave::Rendering::LitDecal
