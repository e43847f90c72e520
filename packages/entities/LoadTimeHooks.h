#pragma once
// Registers the entity framework's load-time hooks with the engine; the game's bootstrap calls it once,
// before booting (the scene entity is the scene loader's to make, with Entity::InitializeSceneEntity):
//   before the splash screen      ParentEntityComponent.OnInitialize (children lists kept from links)
//   at subsystem registration     EntityPerformanceMonitor.OnInitialize (per-frame creation counts)
//   after the first scene loaded  EntityDestroyComponentAdder.OnInitialize (destruction markers),
//                                 EntityProxy.OnInitialize, and the physics-state handlers
//                                 (KinematicHandler, MassHandler, ZeroGravityHandler)
namespace Verrin::Entities {

void RegisterLoadTimeHooks();

} // namespace Verrin::Entities
