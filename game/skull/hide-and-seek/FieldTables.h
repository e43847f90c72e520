#pragma once
// The field tables of the skull's hide and seek and of its hiding places. Guarded; main thread, at
// start-up.
namespace WildWeave {
void RegisterSkullHideAndSeekFieldTables();
}
