#pragma once
// The field tables of the pause key sources (the platform's focus and pause, the headset taken off) and the time-scale installer. Guarded; main thread, at start-up.
namespace Verrin::WildWeave {
void RegisterFlowPausingFieldTables();
}
