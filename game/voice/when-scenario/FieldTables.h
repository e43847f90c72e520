#pragma once
// The field table of the snap and clap handler. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceWhenScenarioFieldTables();
}
