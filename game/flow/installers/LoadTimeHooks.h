#pragma once
// Registers the installers' load-time hooks with the engine; the game's bootstrap calls it once,
// before booting and before the other libraries register theirs:
//   at subsystem registration   MainInstaller.OnInit (the command line, the headset runtimes), then
//                               LoadSceneManager.OnInitialize (the first scene entity)
namespace Verrin::WildWeave {

void RegisterLoadTimeHooks();

} // namespace Verrin::WildWeave
