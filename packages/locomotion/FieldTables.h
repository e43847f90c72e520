#pragma once
// The field table of the locomotion modes' manager (LocomotionManager and its list of modes).
// Guarded; main thread, at start-up.
namespace Verrin::Locomotion {
void RegisterLocomotionFieldTables();
}
