#pragma once
// The field tables of the skull's silence and of its reactions to loud sounds (with the skull's mood
// effect they use). Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterSkullSilenceFieldTables();
}
