#pragma once
// The field tables of the child entity, the held bone, the sleep threshold and the practice sword. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterCourtyardStructureFieldTables();
}
