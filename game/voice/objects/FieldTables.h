#pragma once
// The field tables of the voice commands on one object. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceObjectsFieldTables();
}
