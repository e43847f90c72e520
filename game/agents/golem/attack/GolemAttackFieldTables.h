#pragma once
// The golem's attack, dash and flee task types (stored names "Verrin.WildWeave.Agents.Golem.GolemAttackNC",
// "...GolemDashNC" and "Verrin.AI.Actions.Navigation.FleeFromTransformNC"), after the framework's own.
namespace Verrin::WildWeave::Agents::Golem {

void RegisterGolemAttackFieldTables();

} // namespace Verrin::WildWeave::Agents::Golem
