#pragma once
// The field tables of the reach-assist and reach-interaction highlighters placed in the scenes.
// Guarded; main thread, at start-up.
namespace WildWeave {

void RegisterReachAssistHighlightingFieldTables();

} // namespace WildWeave
