#pragma once
// The field tables of the rendering components (scene and template files): renderers (mesh, line,
// sprite), mesh filters and lights, under "Engine.<Class>". Guarded: every caller may call it; the first
// call registers.
namespace Engine {

void RegisterRenderFieldTables();

} // namespace Engine
