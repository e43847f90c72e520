#pragma once
// The field tables of the courtyard's arrival (CourtyardUserSpawn with its editor events), the dynamic
// spawn point, the well's voice (TriggerTheWellMan) and the well's story reaction that stops it
// (StopAudioSourceReaction, with the well's own tables). Guarded; main thread, at start-up.
namespace Verrin::WildWeave {
void RegisterFlowPlacesFieldTables();
}
