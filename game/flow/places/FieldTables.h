#pragma once
// The field tables of the courtyard's arrival (CourtyardUserSpawn with its editor events), the dynamic
// spawn point and the well's voice (TriggerTheWellMan). Guarded; main thread, at start-up.
namespace Verrin::WildWeave {
void RegisterFlowPlacesFieldTables();
}
