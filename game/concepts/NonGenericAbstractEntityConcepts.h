#pragma once
// The concept operations for a concept type known only at run time (a type named in data or by a
// voice intent). A concept type gets its per-type setup (its component types cached, the revert-all
// listener of its SubConceptComponent) once, before its first use: the load-time registration does
// it for the fourteen standard types, and GetConceptComponentTypes does it for any other concept type
// of this folder the first time it is asked about. Main thread only; the caches are filled once and
// never locked.
#include "engine/base/TypeId.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/MultiplierEvents.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventFilters.h"

namespace WildWeave {

class NonGenericAbstractEntityConcepts {
public:
    NonGenericAbstractEntityConcepts() = delete;

    // The closed SubConceptComponent and ConceptComponent types of the concept type, setting the type up
    // on first use. ArgumentException for a type that is not a concept type.
    static void GetConceptComponentTypes(Engine::TypeId conceptType, Engine::TypeId& subConceptComponentType,
                                         Engine::TypeId& conceptComponentType);
    // One shared default instance of the closed concept-component type; ArgumentException for another type.
    static const Verrin::Entities::BoxedValue& GetConceptComponentInstance(Engine::TypeId conceptComponentType);
    // The concept entity of that type of the entity, created when missing; the entity itself when it is
    // such a concept entity (its concept component present, enabled or not).
    static Verrin::Entities::Entity GetOrAddConceptEntity(Verrin::Entities::Entity entity, Engine::TypeId conceptType);
    static bool EntityIsConcept(Verrin::Entities::Entity entity, Engine::TypeId conceptType);
    static bool EntityHasSubConcept(Verrin::Entities::Entity entity, Engine::TypeId conceptType);
    // Whether the type is one of this folder's concept types.
    static bool IsConceptType(Engine::TypeId conceptType) noexcept;

    // The per-type setup of TConcept; later calls do nothing.
    template <EntityConcept TConcept>
    static void Prepare() {
        // Paths reach these components by run-time type only, so their registries must exist even in a
        // program that never adds them by type.
        Verrin::Entities::Components::EntityComponentsRegistry<ConceptComponent<TConcept>>::RegisterType();
        Verrin::Entities::Components::EntityComponentsRegistry<SubConceptComponent<TConcept>>::RegisterType();
        static const bool prepared = (PrepareType(Engine::TypeId::Of<TConcept>(),
                                                  Engine::TypeId::Of<SubConceptComponent<TConcept>>(),
                                                  Engine::TypeId::Of<ConceptComponent<TConcept>>(),
                                                  Verrin::Entities::BoxedValue::Of(ConceptComponent<TConcept>{}),
                                                  &SubscribeRevertAll<TConcept>),
                                      true);
        (void)prepared;
    }

private:
    static void PrepareType(Engine::TypeId conceptType, Engine::TypeId subConceptComponentType,
                            Engine::TypeId conceptComponentType, Verrin::Entities::BoxedValue conceptComponent,
                            void (*subscribeRevertAll)());

    template <EntityConcept TConcept>
    static void SubscribeRevertAll() {
        using Verrin::Entities::Events::EntityEvents;
        using Verrin::Entities::Events::EntityEventFilters;
        using Handler = Engine::Delegate<void(RevertAllConceptMultipliersEvent&, Verrin::Entities::Entity)>;
        EntityEvents::SubscribeTo<RevertAllConceptMultipliersEvent>(
            Handler::From(&OnRevertAll<TConcept>), 0,
            EntityEventFilters::Pool<RevertAllConceptMultipliersEvent>::template ToEntitiesWithComponent<
                SubConceptComponent<TConcept>>());
    }

    // The concept first, then what the concept entity owns.
    template <EntityConcept TConcept>
    static void OnRevertAll(RevertAllConceptMultipliersEvent&, Verrin::Entities::Entity owner) {
        SubConceptComponent<TConcept> link;
        if (!owner.TryGet(link) || link.Concept.Entity.IsNull()) return;
        RevertEntityMultiplierEvent revert{RevertEntityMultiplierEvent::RevertType::Revert};
        Verrin::Entities::Events::EntityEvents::Invoke(revert, link.Concept.Entity, Verrin::Entities::Entity::Null);
        RevertAllConceptMultipliersEvent all{};
        Verrin::Entities::Events::EntityEvents::Invoke(all, link.Concept.Entity, Verrin::Entities::Entity::Null);
    }
};

} // namespace WildWeave
