#pragma once
// The field tables of the physical effects a scene places once (push, pin, drag, interpolation, magnetized objects). Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterConceptsPhysicsEffectsFieldTables();
}
