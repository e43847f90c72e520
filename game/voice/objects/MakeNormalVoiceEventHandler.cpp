/*
 * Takes magic off an entity by withdrawing requests and raising revert events. PlayEffect has two
 * separate paths: a concept entity gets two events and is done, while anything else is gathered
 * with its descendants into a pooled list and treated one by one.
 */
#include "game/voice/objects/MakeNormalVoiceEventHandler.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/concepts/MultiplierEvents.h"
#include "game/concepts/physics-effects/PhysicallyPinnedComponent.h"
#include "game/tower-spells/types/TowerMagicEffectEvents.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;

void MakeNormalVoiceEventHandler::PlayEffect(MakeNormalVoiceEvent, Entity entity) {
    if (entity.Has<::WildWeave::ParentConceptComponent>()) {
        ::WildWeave::RevertEntityMultiplierEvent revert{::WildWeave::RevertEntityMultiplierEvent::RevertType::Revert};
        EntityEvents::Invoke(revert, entity, Entity::Null);
        ::WildWeave::RevertAllConceptMultipliersEvent revertAll;
        EntityEvents::Invoke(revertAll, entity, Entity::Null);
        // Returning here keeps the withdrawals below away from a concept entity and its children.
        return;
    }
    std::vector<Entity>* entities = nullptr;
    const auto pooled = ::Verrin::Common::ListPool<Entity>::Get(entities);
    entities->push_back(entity);
    entity.GetAllChildrenRecursively(*entities);
    // MakeWeightlessHandler also uses its scene object as key, so its request is withdrawn only if
    // both handlers sit on the same one. MakeMoveHandler uses itself as key, so a running move
    // keeps its weightless request.
    const ::Verrin::Entities::ObjectKey key(&sceneObject());
    for (const Entity each : *entities) {
        each.WantToRemove<::WildWeave::WeightlessEffectComponent>(key);
        each.WantToRemove<::WildWeave::PhysicallyPinnedComponent>(key);
        each.WantToRemoveAll<::WildWeave::IsAffectedByMagicComponent>();
        ::WildWeave::RevertAllConceptMultipliersEvent revertAll;
        EntityEvents::Invoke(revertAll, each, Entity::Null);
    }
}

} // namespace Verrin::WildWeave::Voice
