#pragma once
// The field tables of the voice handlers that work magic on objects and change their concepts. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceHandlersFieldTables();
}
