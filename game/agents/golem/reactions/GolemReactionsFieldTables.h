#pragma once
namespace Verrin::WildWeave::Agents::Golem {

// The tables of the golem's reaction system, its waking pose and the pose's installer.
void RegisterGolemReactionsFieldTables();

} // namespace Verrin::WildWeave::Agents::Golem
