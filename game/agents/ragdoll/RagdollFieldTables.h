#pragma once
// The scene tables of the ragdolls, the damage and death hooks and the telekinesis hand-out (stored
// names "Verrin.WildWeave.Agents.<class>").
namespace Verrin::WildWeave::Agents {

void RegisterRagdollFieldTables();

} // namespace Verrin::WildWeave::Agents
