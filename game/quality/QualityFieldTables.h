#pragma once
// The scene tables of the quality components, stored under "Verrin.WildWeave.". Guarded: every caller
// may call it.
namespace Verrin::WildWeave::Quality {

void RegisterQualityFieldTables();

} // namespace Verrin::WildWeave::Quality
