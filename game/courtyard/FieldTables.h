#pragma once
// The field tables of the courtyard's well, shared-material, constant-force, push-button and collision-relay components. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterCourtyardFieldTables();
}
