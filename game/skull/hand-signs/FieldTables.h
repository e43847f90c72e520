#pragma once
// The stored fields of the skull's hand-sign reactions. Idempotent.
namespace WildWeave {
void RegisterSkullHandSignFieldTables();
}
