#pragma once
// The stored fields of the healing water, for scene and template files. Guarded: every test and the
// runner may call it; main thread, at start-up.
namespace Verrin::WildWeave::Damage {

void RegisterHealingWaterFieldTables();

} // namespace Verrin::WildWeave::Damage
