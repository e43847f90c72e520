#pragma once
// The field tables of the courtyard's articulated props (and of the articulation grab processor their
// handles and bells use), with the courtyard structure's. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterCourtyardArticulatedFieldTables();
}
