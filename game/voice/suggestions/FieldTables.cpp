#include "game/voice/suggestions/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/voice/suggestions/VoiceSuggestionGenerator.h"

namespace Verrin::WildWeave::Voice {

void RegisterVoiceSuggestionsFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Suggestions", [] {
        // The collections come from the scene's container; the generator has no editor data.
        Engine::FieldTableBuilder<VoiceSuggestionGenerator>("Verrin.WildWeave.Voice.VoiceSuggestionGenerator", "WildWeave").Register();
    });
}

} // namespace Verrin::WildWeave::Voice
