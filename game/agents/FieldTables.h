#pragma once
// The field tables of the agent part installers, so that a creature's template places them with their
// parts. Registers the framework's tables first. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Agents {
void RegisterAgentFieldTables();
}
