#pragma once
// The field tables of the voice road's capture, gate and speech front end and their handlers. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Speech {
void RegisterSpeechFieldTables();
}
