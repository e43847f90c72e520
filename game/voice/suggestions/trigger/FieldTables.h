#pragma once
// The field tables of the suggestion trigger and its weighted targets. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceSuggestionTriggerFieldTables();
}
