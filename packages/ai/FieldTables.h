#pragma once
// The field tables of the agent framework's components (the gaze, the plain main behaviour) and the
// part contracts as registered interfaces, so that scene files may name a part by the contract it
// implements. Guarded; main thread, at start-up.
namespace Verrin::AI {
void RegisterAgentFrameworkFieldTables();
}
