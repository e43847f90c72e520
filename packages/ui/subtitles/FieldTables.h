#pragma once
// The field tables of the subtitle display and its line, for the display's template files. Guarded;
// main thread, at start-up.
namespace Verrin::UI {
void RegisterSubtitlesFieldTables();
}
