#pragma once
// The stored fields of the scene lighting components, for scene and template files. Guarded: every test
// and the runner may call it; main thread, at start-up.
namespace Verrin::WildWeave::Rendering {

void RegisterSceneLightingFieldTables();

} // namespace Verrin::WildWeave::Rendering
