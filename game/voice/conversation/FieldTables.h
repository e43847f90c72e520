#pragma once
// The field tables of the follow-up and menu voice handlers. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceConversationFieldTables();
}
