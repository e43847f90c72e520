#pragma once
// The field tables of summoning: the handler, its spawn and specifier actions, and the template
// components (cost, spawn preference, prewarm count). Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceSummoningFieldTables();
}
