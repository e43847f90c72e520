#pragma once
// The field tables of the voice handlers that work magic on objects and change their concepts, and of
// the stop (MakeStopVoiceEvent) as a mapped voice event. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceHandlersFieldTables();
}
