#pragma once
// The stored fields of the collision and particle effect components, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace Verrin::WildWeave::Rendering {

void RegisterCollisionEffectFieldTables();

} // namespace Verrin::WildWeave::Rendering
