#pragma once
// The scene tables of the eye overlays. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Rendering {
void RegisterEyeOverlaysFieldTables();
}
namespace Verrin::WildWeave::Rendering::WearableOcclusionMesh {
void RegisterWearableOcclusionFieldTables();
}
