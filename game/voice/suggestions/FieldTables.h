#pragma once
// The field table of the suggestion generator. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceSuggestionsFieldTables();
}
