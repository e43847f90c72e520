#pragma once
// The field table of a hand's reach assist (ReachAssistBehaviour). Guarded; main thread, at start-up.
namespace Verrin::ReachAssist {
void RegisterReachAssistFieldTables();
}
