#pragma once
// The scene tables of the severable limbs and their effects (stored names
// "Verrin.WildWeave.Agents.Sever.<class>").
namespace Verrin::WildWeave::Agents::Sever {

void RegisterSeverFieldTables();

} // namespace Verrin::WildWeave::Agents::Sever
