#pragma once
// The stored fields of the health and magic-booster crystals, for scene and template files. Guarded:
// every test and the runner may call it; main thread, at start-up.
namespace Verrin::WildWeave::TESSERA::Prototypes {

void RegisterCrystalFieldTables();

} // namespace Verrin::WildWeave::TESSERA::Prototypes
