#pragma once
// The field tables of the navigation components (scene and template files), under their stored names
// "Engine.<Class>": the agent's motion settings, the surface's collection and build settings. Guarded:
// every caller (tests, the runner) may call it; the first call registers.
namespace Engine {

void RegisterNavigationFieldTables();

} // namespace Engine
