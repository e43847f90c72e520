#pragma once
// The field table of the user's hands' touch handler (TouchHandler). Guarded; main thread, at start-up.
namespace Verrin::Interaction::Handlers {
void RegisterInteractionHandlersFieldTables();
}
