#pragma once
// The field tables of the damage's entity component values (HealthComponent, DamageResistanceComponent)
// for the component lists of scene and template files. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterDamageTypesFieldTables();
}
