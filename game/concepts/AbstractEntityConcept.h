#pragma once
// The four operations on an entity's concept. Reading and reverting create nothing; modifying and
// setting create the concept entity when missing. The events are raised at once on the concept entity
// (also inside another dispatch), so a read right after a write sees the new value.
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/MultiplierEvents.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

struct AbstractEntityConcept {
    // 1 without the concept entity or without its multiplier. Allocates nothing.
    template <EntityConcept TConcept>
    static float GetMultiplierOfConcept(Verrin::Entities::Entity entity) {
        bool linked = false;
        const SubConceptComponent<TConcept>& link = entity.TryGetByRef<SubConceptComponent<TConcept>>(linked);
        if (!linked) return 1.0f;
        bool present = false;
        const MultiplierComponent& multiplier = link.Concept.Entity.template TryGetByRef<MultiplierComponent>(present);
        return present ? multiplier.Multiplier : 1.0f;
    }
    template <EntityConcept TConcept>
    static void ModifyMultiplierOfConcept(Verrin::Entities::Entity entity, float amount) {
        ModifyEntityMultiplierEvent modify{amount};
        Verrin::Entities::Events::EntityEvents::Invoke(
            modify, SubConceptComponentExtensions::GetOrAddSubConcept<TConcept>(entity).Entity, Verrin::Entities::Entity::Null);
    }
    template <EntityConcept TConcept>
    static void SetMultiplierOfConcept(Verrin::Entities::Entity entity, float amount) {
        SetEntityMultiplierEvent set{amount};
        Verrin::Entities::Events::EntityEvents::Invoke(
            set, SubConceptComponentExtensions::GetOrAddSubConcept<TConcept>(entity).Entity, Verrin::Entities::Entity::Null);
    }
    // Only when the concept entity exists.
    template <EntityConcept TConcept>
    static void RevertMultiplierOfConcept(Verrin::Entities::Entity entity) {
        TConcept concept_;
        if (!SubConceptComponentExtensions::TryGetSubConcept(entity, concept_)) return;
        RevertEntityMultiplierEvent revert{RevertEntityMultiplierEvent::RevertType::Revert};
        Verrin::Entities::Events::EntityEvents::Invoke(revert, concept_.Entity, Verrin::Entities::Entity::Null);
    }
    template <EntityConcept TConcept>
    static Verrin::Entities::Entity AsEntity(TConcept concept_) noexcept {
        return concept_.Entity;
    }
};

} // namespace WildWeave
