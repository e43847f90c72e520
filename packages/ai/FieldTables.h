#pragma once
// The field tables of the agent framework: the part contracts as registered interfaces (so that scene
// files may name a part by the contract it implements), the gaze, the plain main behaviour, the senses
// and the perception, and the listener and point-of-interest marks (values of entity component lists
// in scene and template files). Guarded; main thread, at start-up.
namespace Verrin::AI {
void RegisterAIFieldTables();
}
