/*
 * Fills in VoiceTextOutput's container prefab from stored data, through its setter. RegisterOnce
 * runs the builder once per key, and the ring text's own tables are registered ahead of it on each
 * call.
 */
#include "game/speech/text/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/scavenger/ring-text/FieldTables.h"
#include "game/speech/text/VoiceTextOutput.h"
#include "packages/common/assets/PrefabCodec.h"

namespace Verrin::WildWeave::Speech {

void RegisterSpeechTextFieldTables() {
    Scavenger_Update::RegisterRingTextFieldTables();
    Engine::FieldTables::RegisterOnce("WildWeave.Speech.Text", [] {
        Engine::FieldTableBuilder<VoiceTextOutput>("Verrin.WildWeave.Speech.VoiceTextOutput", "WildWeave")
            .SetOnly("_ringOfVoiceTextContainer", &VoiceTextOutput::SetRingOfVoiceTextContainer)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Speech
