/*
 * Hands the engine static functions to run at three load phases. Registering runs none of them, so
 * a call made after its phase has begun comes too late.
 */
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "packages/entities/queries/GetEntitiesLayerMaskInitializer.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/PrewarmEntityComponents.h"

namespace Verrin::Entities::Spawning {

void RegisterSpawningLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::BeforeSceneLoad, "EntityPrefabSpawner.OnInitialize",
                                        &EntityPrefabSpawner::OnInitialize);
}

void RegisterServiceLoadTimeHooks() {
    // The strings are the names RegisteredNames reports; the start-up test compares them exactly,
    // so change both together.
    Engine::RuntimeInitialize::Register(Engine::LoadType::SubsystemRegistration, "PrewarmEntityComponents.OnInitialize",
                                        &PrewarmEntityComponents::OnInitialize);
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "GetEntitiesLayerMaskInitializer.OnInitialize",
                                        &Query::GetEntitiesLayerMaskInitializer::OnInitialize);
}

} // namespace Verrin::Entities::Spawning
