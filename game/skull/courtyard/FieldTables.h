#pragma once
// The stored fields of the courtyard's skull spawner and respawner, as "WildWeave.<Class>".
namespace WildWeave {

void RegisterSkullCourtyardFieldTables();

} // namespace WildWeave
