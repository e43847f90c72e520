#pragma once
// The stored fields of the impact area and the damage trigger.
namespace WildWeave {
void RegisterImpactAreaFieldTables();
}
