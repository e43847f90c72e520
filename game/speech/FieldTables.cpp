/*
 * Registers a field table under a fixed type name for each of the speech components included here,
 * all inside one named step.
 */
#include "game/speech/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/speech/MicInput.h"
#include "game/speech/MicrophoneActivityHandler.h"
#include "game/speech/MuteUserOnPauseHandler.h"
#include "game/speech/SpeakingWhileMutedHandler.h"
#include "game/speech/SpeechMicInput.h"
#include "game/speech/VoskSpeech.h"

namespace Verrin::WildWeave::Speech {

void RegisterSpeechFieldTables() {
    // The name is the guard's key, so it has to differ from the names used for other groups of
    // tables. None of the builders adds a field before Register. A further component needs its
    // header included and its own builder inside this callback.
    Engine::FieldTables::RegisterOnce("WildWeave.Speech", [] {
        Engine::FieldTableBuilder<MicInput>("Verrin.WildWeave.Speech.MicInput", "WildWeave").Register();
        Engine::FieldTableBuilder<MicrophoneActivityHandler>("Verrin.WildWeave.Speech.MicrophoneActivityHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<MuteUserOnPauseHandler>("Verrin.WildWeave.Speech.MuteUserOnPauseHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<SpeakingWhileMutedHandler>("Verrin.WildWeave.Speech.SpeakingWhileMutedHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<SpeechMicInput>("Verrin.WildWeave.Speech.SpeechMicInput", "WildWeave").Register();
        Engine::FieldTableBuilder<VoskSpeech>("Verrin.WildWeave.Speech.VoskSpeech", "WildWeave").Register();
    });
}

} // namespace Verrin::WildWeave::Speech
