#pragma once
// The field table of the tower spells' voice invoker (VoiceActivateTowerSpellEventInvoker). Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceTowerSpellsFieldTables();
}
