/*
 * Describes the recorded phrases' settings to the engine's field tables, so that the installer and
 * the configuration inside it can be handled by field name.
 */
#include "game/voice/recorded/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/voice/recorded/RecordedPhrasesInstaller.h"

namespace Verrin::WildWeave::Voice {

void RegisterVoiceRecordedFieldTables() {
    // The key makes the registration happen once, however often the function is called.
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Recorded", [] {
        using Configuration = PersistentRecordedPhrases::Configuration;
        Engine::FieldTableBuilder<Configuration>("Verrin.WildWeave.Voice.PersistentRecordedPhrases.Configuration", "WildWeave")
            .Field("RecordingPath", &Configuration::RecordingPath)
            .Field("MaxRecordings", &Configuration::MaxRecordings)
            .Field("MaxRecordingDuration", &Configuration::MaxRecordingDuration)
            .Register();
        // The configuration goes through the installer's getter and setter as one struct value,
        // not through a pointer to the member.
        Engine::FieldTableBuilder<RecordedPhrasesInstaller>("Verrin.WildWeave.Voice.RecordedPhrasesInstaller", "WildWeave")
            .Field("_configuration", &RecordedPhrasesInstaller::Configuration, &RecordedPhrasesInstaller::SetConfiguration,
                   Engine::Codecs::Struct<Configuration>())
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
