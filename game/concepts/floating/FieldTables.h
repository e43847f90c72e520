#pragma once
// The field table of the floating effect's handler (MakeFloatableEffectHandler). Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterConceptsFloatingFieldTables();
}
