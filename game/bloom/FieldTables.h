#pragma once
// The stored fields of the bloom, for scene and template files ("Verrin.WildWeave.Rendering.AlphaBloom").
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace Verrin::WildWeave::Rendering {

void RegisterBloomFieldTables();

} // namespace Verrin::WildWeave::Rendering
