/*
 * Prewarms the component registries for grabbing and for spawning, in two groups that share one
 * count each.
 */
#include "packages/entities-spawning/PrewarmEntityComponents.h"

#include <cstdint>

#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities-spawning/SpawnComponents.h"

namespace Verrin::Entities::Spawning {

namespace {

// The fold makes one registry call per listed type, left to right, all with the same count.
template <class... TComponents>
void Prewarm(int32_t count) {
    (Components::EntityComponentsRegistry<TComponents>::Prewarm(count), ...);
}

} // namespace

void PrewarmEntityComponents::OnInitialize() {
    Prewarm<Components::Interaction::IsGrabbedComponent, Components::Interaction::IsGrabbingComponent>(4);
    // SpawnVelocityComponent and SpawnWithoutPoolComponent are not in this list.
    Prewarm<PrefabComponent, SpawnPositionComponent, SpawnRotationComponent, SpawnScaleComponent,
            Components::SpawnedByComponent, TransformParentComponent, KeepPrefabTransformComponent>(16);
}

} // namespace Verrin::Entities::Spawning
