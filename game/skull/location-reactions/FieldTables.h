#pragma once
// The field tables of the skull's location volumes, its location reactions and the fortress mural's
// line choice (with the skull's mood effect they use). Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterSkullLocationReactionFieldTables();
}
