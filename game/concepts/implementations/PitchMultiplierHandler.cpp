/*
 * Scales the pitch of sounds at the moment they spawn, using values held by the entity that
 * spawned them. The two listeners meet in PitchMultiplierComponent: OnMultiplierChanged writes it
 * on the concept's root parent, and OnSpawned later reads it from the source. A multiplier change
 * here therefore affects sounds spawned afterwards, not those that have already spawned.
 */
#include "game/concepts/implementations/PitchMultiplierHandler.h"

#include <algorithm>
#include <memory>

#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "game/entities/AudioClipComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventFilters.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Events::FilterToEntitiesWithComponent;
using Verrin::Entities::Spawning::EntitySpawnedEvent;

void PitchMultiplierHandler::OnInitialize() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    EntityEvents::SubscribeTo<EntitySpawnedEvent>(
        Engine::Delegate<void(EntitySpawnedEvent&, Entity, Entity)>::From(&OnSpawned), -100,
        std::make_shared<FilterToEntitiesWithComponent<EntitySpawnedEvent, AudioClipComponent>>());
    EntityEvents::Implement<MultiplierChangedEvent>(
        Engine::Delegate<void(MultiplierChangedEvent&, Entity)>::From(&OnMultiplierChanged), -99,
        std::make_shared<FilterToEntitiesWithComponent<MultiplierChangedEvent, ConceptComponent<PitchConcept>>>());
}

void PitchMultiplierHandler::OnMultiplierChanged(MultiplierChangedEvent& changed, Entity conceptEntity) {
    SubConceptComponentExtensions::GetConceptRootParent(conceptEntity).Set(PitchMultiplierComponent{changed.Component.Multiplier});
    EntityEvents::Consume(changed);
}

// Falls as the size grows: 0.8 gives 1.2 and 1.5 gives 0.5. The clamp keeps the factor positive,
// since a size of 3 would otherwise give -1.
float PitchMultiplierHandler::SizeFactor(float sizeMultiplier) noexcept { return std::clamp(2.0f - sizeMultiplier, 0.5f, 2.0f); }

void PitchMultiplierHandler::OnSpawned(EntitySpawnedEvent&, Entity audioEntity, Entity source) {
    if (source.IsNull()) return;
    // A sound without a pitch of its own counts as 1, and a source without
    // PitchMultiplierComponent uses that component's Default, so neither has to be set up before
    // the spawn.
    const float own = audioEntity.GetOrDefault(AudioPitchComponent{1.0f}).Pitch;
    const float multiplier = source.GetOrDefault(PitchMultiplierComponent::Default).Multiplier;
    const float size = AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(source);
    audioEntity.Set(AudioPitchComponent{own * multiplier * SizeFactor(size)});
}

} // namespace WildWeave
