#pragma once
// Registers the installers' load-time hooks with the engine; the game's bootstrap calls it once,
// before booting and before the other libraries register theirs:
//   at subsystem registration      MainInstaller.OnInit (the command line, the headset runtimes)
//   before the first scene loads   LoadSceneManager.OnInitialize (the first scene entity), registered
//                                  ahead of the injection runtime's boot hook, so it runs before the
//                                  project context is made
namespace Verrin::WildWeave {

void RegisterLoadTimeHooks();

} // namespace Verrin::WildWeave
