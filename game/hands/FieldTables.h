#pragma once
// The field tables of the hand's entity wrappers of its grab and touch handlers and of its busy-hand marker. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterHandsFieldTables();
}
