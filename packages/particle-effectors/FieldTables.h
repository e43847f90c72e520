#pragma once
// The stored fields of the particle effectors (the gravity pull and the count within a radius), for scene
// and template files. Guarded: every test and the runner may call it; main thread, at start-up.
namespace Verrin::ParticleEffectors {

void RegisterParticleEffectorsFieldTables();

} // namespace Verrin::ParticleEffectors
