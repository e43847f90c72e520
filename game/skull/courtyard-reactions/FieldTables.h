#pragma once
// Registers the stored fields of the skull's courtyard reactions, the courtyard's wall marks and the rocket
// marks (with the skull's own tables they name), and the run's teleport-outcome record.
namespace WildWeave {

void RegisterSkullCourtyardReactionFieldTables();
// The session record ReturnFromTeleportSceneSessionSaveData, for the run's save-record installers.
void RegisterSkullCourtyardReactionSaveRecords();

} // namespace WildWeave
