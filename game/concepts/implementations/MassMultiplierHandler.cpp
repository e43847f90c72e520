/*
 * Keeps an entity's mass equal to a recorded baseline times the multiplier of its mass concept.
 * OnInitialize registers OnMultiplierChanged behind a filter for entities with
 * ConceptComponent<MassConcept>, so the handler can treat its entity argument as a mass concept.
 * Each call works from the baseline, not from the mass that the previous call wrote.
 */
#include "game/concepts/implementations/MassMultiplierHandler.h"

#include <memory>

#include "game/concepts/EntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/events/EntityEventFilters.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::MassComponent;
using Verrin::Entities::Events::EntityEvents;

void MassMultiplierHandler::OnInitialize() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    EntityEvents::Implement<MultiplierChangedEvent>(
        Engine::Delegate<void(MultiplierChangedEvent&, Entity)>::From(&OnMultiplierChanged), 0,
        std::make_shared<Verrin::Entities::Events::FilterToEntitiesWithComponent<MultiplierChangedEvent,
                                                                                  ConceptComponent<MassConcept>>>());
}

void MassMultiplierHandler::OnMultiplierChanged(MultiplierChangedEvent& changed, Entity conceptEntity) {
    const Entity owner = SubConceptComponentExtensions::GetConceptDirectParent(conceptEntity);
    MassComponent mass;
    if (!owner.TryGet(mass)) return;
    OriginalMassComponent original;
    // The mass is recorded once, before the first overwrite. With an original of 3 and multipliers
    // 2 and then 0.5 the owner gets 6 and then 1.5, where scaling the current mass would give 3.
    if (!owner.TryGet(original)) {
        original.Mass = mass.Mass;
        owner.Add(original);
    }
    owner.Set(MassComponent{original.Mass * changed.Component.Multiplier});
}

} // namespace WildWeave
