#pragma once
// Registers the load-time hooks of the physics state handlers with the engine; the game's bootstrap calls
// it once, before booting. All run after the first scene has loaded:
//   KinematicHandler.OnInitialize, MassHandler.OnInitialize, ZeroGravityHandler.OnInitialize
namespace Verrin::Entities {

void RegisterPhysicsStateLoadTimeHooks();

} // namespace Verrin::Entities
