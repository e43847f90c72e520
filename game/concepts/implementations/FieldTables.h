#pragma once
// The field tables of the concept implementations a scene places once (gravity, friction, time, health, damage resistance). Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterConceptsImplementationsFieldTables();
}
