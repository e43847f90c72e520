/*
 * Carries a multiplier change on a concept entity over to the resistance of that concept's direct
 * parent. OnEnable registers a single static handler, filtered to damage-resistance concepts, and
 * OnDisable takes the same handler off again. What has to last between changes is stored on the
 * owner, not in this component.
 */
#include "game/concepts/implementations/DefaultDamageResistanceConceptImplementation.h"

#include <memory>

#include "game/concepts/EntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventFilters.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

namespace {
using ChangedHandler = Engine::Delegate<void(DefaultDamageResistanceConceptImplementation::MultiplierChangedEvent&, Entity)>;
} // namespace

DefaultDamageResistanceConceptImplementation::~DefaultDamageResistanceConceptImplementation() { OnDisable(); }

void DefaultDamageResistanceConceptImplementation::OnEnable() {
    // A repeated enable must not register the handler again.
    if (_implementing) return;
    _implementing = true;
    EntityEvents::Implement<MultiplierChangedEvent>(
        ChangedHandler::From(&OnMultiplierChanged), 0,
        std::make_shared<Verrin::Entities::Events::FilterToEntitiesWithComponent<MultiplierChangedEvent,
                                                                                  ConceptComponent<DamageResistanceConcept>>>());
}

void DefaultDamageResistanceConceptImplementation::OnDisable() {
    if (!_implementing) return;
    _implementing = false;
    EntityEvents::Unimplement<MultiplierChangedEvent>(ChangedHandler::From(&OnMultiplierChanged));
}

void DefaultDamageResistanceConceptImplementation::OnMultiplierChanged(MultiplierChangedEvent& changed, Entity conceptEntity) {
    const Entity owner = SubConceptComponentExtensions::GetConceptDirectParent(conceptEntity);
    DamageResistanceComponent resistance;
    if (!owner.TryGet(resistance)) return;
    // Scaling starts from the recorded default, so changes do not pile up. With a resistance of 4,
    // multiplier 2 records 4 and sets 8; a later 0.5 gives 4 x 0.5 = 2, not 8 x 0.5 = 4.
    DefaultDamageResistanceComponent original;
    if (!owner.TryGet(original)) {
        original.DefaultResistance = resistance.Resistance;
        owner.Add(original);
    }
    owner.Set(DamageResistanceComponent{original.DefaultResistance * changed.Component.Multiplier});
}

} // namespace WildWeave
