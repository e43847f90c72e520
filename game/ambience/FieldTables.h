#pragma once
// The field tables of the place's sound components that scene files place (the ambience and reverb zones
// with their managers, the ambience sources) and of the zones' marker components for the entity
// behaviour's component list. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterAmbienceFieldTables();
}
