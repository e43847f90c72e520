#pragma once
// Names the menu's audio components for scene files.
namespace Verrin::Menu {

void RegisterMenuAudioFieldTables();

} // namespace Verrin::Menu
