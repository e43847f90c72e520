#pragma once
// The player's body at start-up without devices: the null input back-ends and the interaction aliases
// in the project context, the user rig contracts in each scene context of the given scene.
#include <string>

namespace WildWeave {

void RegisterPlayerBodyInstallers(const std::string& sceneName);

// After boot: false (with the reason) when the input actions or the user cannot be resolved.
bool CheckPlayerBodyBindings(std::string& error);

} // namespace WildWeave
