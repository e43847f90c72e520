#pragma once
// The field tables of the floating suggestion texts and their spacing. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterSuggestionTextFieldTables();
}
