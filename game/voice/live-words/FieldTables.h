#pragma once
// The field table of a scene's live words (IntentsWordInitializer: its labels and specifiers). Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice::Intents {
void RegisterVoiceLiveWordsFieldTables();
}
