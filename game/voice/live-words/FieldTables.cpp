/*
 * Registers the field table of IntentsWordInitializer, tying three field names to the getter and
 * setter pairs through which each is read and written.
 */
#include "game/voice/live-words/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/voice/live-words/IntentsWordInitializer.h"

namespace Verrin::WildWeave::Voice::Intents {

void RegisterVoiceLiveWordsFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.LiveWords", [] {
        // The type and field names are plain strings, so renaming the class or a member doesn't
        // change them.
        Engine::FieldTableBuilder<IntentsWordInitializer>("Verrin.WildWeave.Voice.Intents.IntentsWordInitializer", "WildWeave")
            .Field("_labels", &IntentsWordInitializer::Labels, &IntentsWordInitializer::SetLabels)
            .Field("_specifiers", &IntentsWordInitializer::Specifiers, &IntentsWordInitializer::SetSpecifiers)
            .Field("_lastUpdatedDate", &IntentsWordInitializer::LastUpdatedDate, &IntentsWordInitializer::SetLastUpdatedDate)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice::Intents
