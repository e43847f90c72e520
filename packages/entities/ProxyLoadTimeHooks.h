#pragma once
// Registers the load-time hooks of the scene-object proxies with the engine; the game's bootstrap calls
// it once, before booting:
//   subsystem registration        EntityPerformanceMonitor.OnInitialize (per-frame type-use check)
//   after the first scene loaded  EntityProxy.OnInitialize (proxy clean-up on every scene unload)
namespace Verrin::Entities {

void RegisterProxyLoadTimeHooks();

} // namespace Verrin::Entities
