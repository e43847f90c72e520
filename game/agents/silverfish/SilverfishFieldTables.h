#pragma once
// The scene tables of the silverfish's parts (stored names
// "Verrin.WildWeave.Agents.SecondaryAgents.Silverfish.<class>").
namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish {

void RegisterSilverfishFieldTables();

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish
