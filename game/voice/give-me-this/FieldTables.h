#pragma once
// The field table of the give-me-this handler. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceGiveMeThisFieldTables();
}
