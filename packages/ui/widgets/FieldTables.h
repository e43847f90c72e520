#pragma once
// The field tables of the widgets, for scene and template files. Guarded; main thread, at start-up.
namespace Verrin::UI {
void RegisterWidgetFieldTables();
}
