#pragma once
// The stored fields of the neutron orb and its thrown orb and burst, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterNeutronOrbFieldTables();

} // namespace WildWeave
