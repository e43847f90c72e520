#pragma once
// The field table of the dialog display (a template the UI installer instantiates).
// Guarded; main thread, at start-up.
namespace Verrin::UI {
void RegisterDialogFieldTables();
}
