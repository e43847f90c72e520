#pragma once
// The scene tables of the golem's adapters and of the demolisher (stored names
// "Verrin.WildWeave.Agents.Golem.<class>").
namespace Verrin::WildWeave::Agents::Golem {

void RegisterGolemAdaptersFieldTables();

} // namespace Verrin::WildWeave::Agents::Golem
