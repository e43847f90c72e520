#pragma once
// The scene tables of the ranged attacks' components (stored names "Verrin.WildWeave.<class>", the
// animation events' and emitters' "Verrin.WildWeave.Agents.<class>").
namespace Verrin::WildWeave::Agents {

void RegisterAttackFieldTables();

} // namespace Verrin::WildWeave::Agents
