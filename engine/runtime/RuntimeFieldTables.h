#pragma once
// The runtime's components in scene and template files: "Engine.ObjectContext" (no fields), which gives
// a template's copies a context of their own (ObjectContext.h). Guarded: every caller may call it; the
// first registers.
namespace Engine {

void RegisterRuntimeFieldTables();

} // namespace Engine
