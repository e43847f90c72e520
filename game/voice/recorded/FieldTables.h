#pragma once
// The field tables of the recorded phrases: the installer with its configuration.
// Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceRecordedFieldTables();
}
