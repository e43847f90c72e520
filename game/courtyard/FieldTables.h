#pragma once
// The field table of the courtyard's well (WellFunctionality). Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterCourtyardFieldTables();
}
