#pragma once
// The field table of the camera (scene and template files), "Engine.Camera". Guarded: every caller may
// call it; the first call registers.
namespace Engine {

void RegisterCameraFieldTables();

} // namespace Engine
