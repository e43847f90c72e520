#pragma once
// The scene tables of the Larvops's parts (stored names "Verrin.WildWeave.Agents.Larvops.<class>").
namespace Verrin::WildWeave::Agents::Larvops {

void RegisterLarvopsFieldTables();

} // namespace Verrin::WildWeave::Agents::Larvops
