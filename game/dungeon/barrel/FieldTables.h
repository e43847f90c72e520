#pragma once
// The stored fields of the explosive barrel, its damage stages and the impact self-damage, for scene and
// template files. Guarded: every test and the runner may call it; main thread, at start-up.
namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel {

void RegisterExplosiveBarrelFieldTables();

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel
