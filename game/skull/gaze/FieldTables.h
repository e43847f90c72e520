#pragma once
// The stored fields of the skull's gaze (type names "WildWeave.<Class>"). Idempotent.
namespace WildWeave {

void RegisterSkullGazeFieldTables();

} // namespace WildWeave
