#pragma once
// The field tables of the target spawner and the target, their entity component and the stored names
// of their events. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterCourtyardTargetsFieldTables();
}
