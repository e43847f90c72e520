#pragma once
// The field tables of the voice ring's text: the container's manager and the word's handler.
// Guarded; main thread, at start-up.
namespace Scavenger_Update {
void RegisterRingTextFieldTables();
}
