#pragma once
// The stored fields of the spell trails: the two-hand particle trail and the single-object trails.
namespace WildWeave {
void RegisterSpellTrailFieldTables();
}
