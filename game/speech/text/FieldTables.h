#pragma once
// The field tables of the spoken sentences' text output and of the ring text it makes. Guarded; main
// thread, at start-up.
namespace Verrin::WildWeave::Speech {
void RegisterSpeechTextFieldTables();
}
