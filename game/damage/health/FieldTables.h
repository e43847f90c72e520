#pragma once
// The field tables of the health behaviour and the invulnerability implementation. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterDamageHealthFieldTables();
}
