#pragma once
// The field table of the quit handler (ApplicationQuit). Guarded; main thread, at start-up.
namespace Verrin::WildWeave {
void RegisterFlowFieldTables();
}
