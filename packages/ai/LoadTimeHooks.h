#pragma once
// Registers the agent framework's load-time hooks (the sound propagation to listeners); the game's
// bootstrap calls it once, before booting.
namespace Verrin::AI {
void RegisterLoadTimeHooks();
}
