/*
 * Registers VoiceSuggestionActivation with the engine's field tables, binding its duration member
 * to a string key; the strings are separate from the C++ identifiers, so renaming a member leaves
 * them unchanged.
 */
#include "game/voice/feedback/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/voice/feedback/VoiceSuggestionActivation.h"

namespace Verrin::WildWeave::Voice {

void RegisterVoiceFeedbackFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Feedback", [] {
        Engine::FieldTableBuilder<VoiceSuggestionActivation>("Verrin.WildWeave.Voice.VoiceSuggestionActivation", "WildWeave")
            .Field("_activationDuration", &VoiceSuggestionActivation::_activationDuration)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
