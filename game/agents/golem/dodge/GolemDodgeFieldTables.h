#pragma once
// The scene tables of the golem's dodge (stored names "Verrin.WildWeave.Agents.Golem.<class>").
namespace Verrin::WildWeave::Agents::Golem {

void RegisterGolemDodgeFieldTables();

} // namespace Verrin::WildWeave::Agents::Golem
