#pragma once
// The field tables of the hoop, its aim assist and grab handler, and the stored names of the hoops'
// events. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterCourtyardHoopsFieldTables();
}
