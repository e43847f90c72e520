#pragma once
// The scene tables of the golem's body parts (stored names "Verrin.WildWeave.Agents.Golem.<class>").
namespace Verrin::WildWeave::Agents::Golem {

void RegisterGolemFieldTables();

} // namespace Verrin::WildWeave::Agents::Golem
