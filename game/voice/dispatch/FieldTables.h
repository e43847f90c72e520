#pragma once
// The field tables of the voice road's dispatch: the utterance classifier, the target finder and the
// event invoker with its table of event mappings ({"IntentType", "TargetsEntities", "Event"}), and of
// the voice events (game/voice) a mapping may name, entered for VoiceEventCodec.h. Guarded; main
// thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceDispatchFieldTables();
}
