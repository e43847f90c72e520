#pragma once
// The field tables of the subtitle and dialog displays (the templates the UI installer instantiates).
// Guarded; main thread, at start-up.
namespace Verrin::UI {
void RegisterUIFieldTables();
}
