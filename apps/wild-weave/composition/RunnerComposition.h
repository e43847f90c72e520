#pragma once
// The game as the runner composes it. The project context lists the root installer with the platform
// installers (headset, PC headset, console headset, flat screen; editor data set here) and the
// platform provider's installer; each scene context of the given scene gets the user-rig contracts.
//
// No headset is attached: the runner lists one headset runtime, "Oculus Loader", over the scripted
// runtime without devices, and starts it once the command line has been read. The game plays on the
// flat screen unless its switches ask for the headset: the runner adds "-monitormode" to them unless
// they hold "-vrmode" (or "-monitormode" already).
#include <string>
#include <vector>

namespace WildWeave {

// The game's command line: the program's name, the switches given after "--", and "-monitormode"
// unless they hold "-vrmode" or "-monitormode".
std::vector<std::string> GameCommandLine(const std::string& program, const std::vector<std::string>& switches);

// Before boot: the load-time hooks of the composition (the root installer's first), the headset
// runtime, and the installers.
void RegisterLoadTimeHooks();
void RegisterComposition(const std::string& sceneName);

// After boot: false (with the reason) when the input actions, the services or the user cannot be
// resolved.
bool CheckComposition(std::string& error);

} // namespace WildWeave
