/*
 * Gives the voice invoker's component type its field table under its qualified name, behind a
 * guard keyed by a string, so a repeated call adds nothing.
 */
#include "game/voice/tower-spells/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/voice/tower-spells/VoiceActivateTowerSpellEventInvoker.h"

namespace Verrin::WildWeave::Voice {

void RegisterVoiceTowerSpellsFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.TowerSpells", [] {
        Engine::FieldTableBuilder<VoiceActivateTowerSpellEventInvoker>("Verrin.WildWeave.Voice.VoiceActivateTowerSpellEventInvoker", "WildWeave")
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
