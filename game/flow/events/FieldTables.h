#pragma once
// The field tables of the scene transitions (SceneTransitionManager and its table of scene events)
// and of the scene events, which boxed lists in files may hold (their teleport effect is not written
// yet: every event read from a file has the default, None). Guarded; main thread, at start-up, before
// the scene events' dispatch registration (LoadSceneEventsInitializer), which then finds them named.
namespace Verrin::WildWeave {
void RegisterFlowEventsFieldTables();
}
