#pragma once
// Registers the field tables of the well: the well, its story's conditions and reactions, the cranks,
// the loose valve, the toss trigger and the well's entity mark. Guarded; main thread, at start-up.
namespace WildWeave {

void RegisterCourtyardWellFieldTables();

} // namespace WildWeave
