#pragma once
// The field tables of the hand's entity wrappers of its grab and touch handlers. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterHandsFieldTables();
}
