#pragma once
// The stored fields of the spectral orb and the orb's slashes, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterSpectralOrbFieldTables();

} // namespace WildWeave
