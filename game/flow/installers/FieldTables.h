#pragma once
// The field tables of the installer components a scene and the rig's templates place: the user's and each hand's installer, reach assist, locomotion, entities, the child installers. Guarded; main thread, at start-up.
namespace Verrin::WildWeave {
void RegisterFlowInstallersFieldTables();
}
