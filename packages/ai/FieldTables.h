#pragma once
// The field tables of the senses and the perception, and of the listener and point-of-interest marks
// (values of entity component lists in scene and template files). Guarded; main thread, at start-up.
namespace Verrin::AI {
void RegisterAIFieldTables();
}
