#pragma once
// The field tables of the voice road's dispatch: the utterance classifier, the target finder and the event invoker. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceDispatchFieldTables();
}
