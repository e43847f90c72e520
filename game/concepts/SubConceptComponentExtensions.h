#pragma once
// Finding and creating an entity's concept entities.
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/NonGenericAbstractEntityConcepts.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace WildWeave {

struct SubConceptComponentExtensions {
    // The entity's TConcept concept, created when missing (a new entity with ParentConceptComponent and
    // ConceptComponent<TConcept>, linked from the owner; no multiplier yet). Asked of a TConcept concept
    // entity (its concept component enabled), the entity itself.
    template <EntityConcept TConcept>
    static TConcept GetOrAddSubConcept(Verrin::Entities::Entity entity) {
        NonGenericAbstractEntityConcepts::Prepare<TConcept>();
        if (entity.Has<ConceptComponent<TConcept>>()) return Wrap<TConcept>(entity);
        bool linked = false;
        const SubConceptComponent<TConcept>& link = entity.TryGetByRef<SubConceptComponent<TConcept>>(linked);
        if (linked) return link.Concept;
        const Verrin::Entities::Entity conceptEntity = Verrin::Entities::Entity::CreateEmpty();
        conceptEntity.Set(ParentConceptComponent{entity, Engine::TypeId::Of<TConcept>()});
        conceptEntity.Add(ConceptComponent<TConcept>{});
        const TConcept concept_ = Wrap<TConcept>(conceptEntity);
        entity.Set(SubConceptComponent<TConcept>{concept_});
        return concept_;
    }

    // The concept value of a concept entity.
    template <EntityConcept TConcept>
    static TConcept Wrap(Verrin::Entities::Entity conceptEntity) noexcept {
        TConcept concept_{};
        concept_.Entity = conceptEntity;
        return concept_;
    }
    // A chain: the first type's concept of the entity, then the second's of that, ...
    template <EntityConcept T1, EntityConcept T2, EntityConcept... TRest>
    static auto GetOrAddSubConcept(Verrin::Entities::Entity entity) {
        return GetOrAddSubConcept<T2, TRest...>(GetOrAddSubConcept<T1>(entity).Entity);
    }

    // True and the linked concept when the entity has SubConceptComponent<TConcept>; otherwise false
    // and a concept of the null entity.
    template <EntityConcept TConcept>
    static bool TryGetSubConcept(Verrin::Entities::Entity entity, TConcept& concept_) {
        bool linked = false;
        const SubConceptComponent<TConcept>& link = entity.TryGetByRef<SubConceptComponent<TConcept>>(linked);
        concept_ = linked ? link.Concept : TConcept{};
        return linked;
    }

    // The owner at the top of the chain of concept parents; the entity itself when it is no concept entity.
    static Verrin::Entities::Entity GetConceptRootParent(Verrin::Entities::Entity entity) {
        bool isConcept = false;
        const ParentConceptComponent* parent = &entity.TryGetByRef<ParentConceptComponent>(isConcept);
        while (isConcept) {
            entity = parent->Parent;
            parent = &entity.TryGetByRef<ParentConceptComponent>(isConcept);
        }
        return entity;
    }
    // The owner of a concept entity; the missing-component error for any other entity.
    static Verrin::Entities::Entity GetConceptDirectParent(Verrin::Entities::Entity entity) {
        return entity.Get<ParentConceptComponent>().Parent;
    }
};

} // namespace WildWeave
