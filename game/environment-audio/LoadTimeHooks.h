#pragma once
// Registers this folder's load-time hooks with the engine; the runner calls it once, before boot.
namespace WildWeave {
void RegisterEnvironmentAudioLoadTimeHooks();
}
