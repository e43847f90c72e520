#pragma once
// The field tables of the dart, the bullseye and the board's effects, and the stored names of the dart
// mark and the bullseye's event. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterCourtyardDartsFieldTables();
}
