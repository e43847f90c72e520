#pragma once
// The field table of the animator (scene and template files), "Engine.Animator". Guarded: every caller
// may call it; the first call registers.
namespace Engine {

void RegisterAnimationFieldTables();

} // namespace Engine
