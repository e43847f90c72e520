#pragma once
// The field table of the arc-and-dash locomotion mode (Telepath). Guarded; main thread, at start-up.
namespace Verrin::Locomotion {
void RegisterLocomotionTelepathFieldTables();
}
