#pragma once
// Registers load-time hooks with the engine; the game's bootstrap calls these once, before booting.
//   RegisterSpawningLoadTimeHooks: before the first scene loads, EntityPrefabSpawner.OnInitialize.
//   RegisterServiceLoadTimeHooks: at subsystem registration, PrewarmEntityComponents.OnInitialize;
//     after the first scene has loaded, GetEntitiesLayerMaskInitializer.OnInitialize (the entity
//     layers of the volume queries).
namespace Verrin::Entities::Spawning {

void RegisterSpawningLoadTimeHooks();
void RegisterServiceLoadTimeHooks();

} // namespace Verrin::Entities::Spawning
