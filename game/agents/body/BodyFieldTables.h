#pragma once
// The scene tables of the body movers and noise (stored names "Verrin.WildWeave.Agents.<class>"; the
// rotator is "Verrin.AI.RotateTowardsTarget"). A pushable's multipliers also read their former names.
namespace Verrin::WildWeave::Agents {

void RegisterBodyFieldTables();

} // namespace Verrin::WildWeave::Agents
