#pragma once
// The scene tables of the Larvops's parts (stored names "Verrin.WildWeave.Agents.Larvops.<class>"), and its
// behaviour-tree task types.
namespace Verrin::WildWeave::Agents::Larvops {

void RegisterLarvopsFieldTables();

} // namespace Verrin::WildWeave::Agents::Larvops
