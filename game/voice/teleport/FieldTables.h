#pragma once
// The field tables of the teleport places: the handler, its places and their serialised scene events.
// Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceTeleportFieldTables();
}
