#pragma once
// The field table of the "what can I say" activation. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceFeedbackFieldTables();
}
