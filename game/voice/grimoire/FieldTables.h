#pragma once
// The field tables of the grimoire pages: the page with its pairs and conditions, and its spawner.
// Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceGrimoireFieldTables();
}
