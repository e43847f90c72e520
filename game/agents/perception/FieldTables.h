#pragma once
// The field tables of the creatures' perception and incoming-threat sense. Guarded; main thread, at
// start-up.
namespace Verrin::WildWeave::Agents {
void RegisterAgentPerceptionFieldTables();
}
