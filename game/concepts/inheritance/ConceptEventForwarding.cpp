/*
 * Passes multiplier events on from one entity to another and answers questions about where a
 * concept sits in its chain of parents. The three Forward overloads share ForwardEvent, which
 * keeps the entities now being forwarded to in one chain, whatever the event type, so that links
 * leading back to an earlier entity end instead of recursing without limit. MatchesPath and
 * OwnerAbove only read, climbing through ParentConceptComponent.
 */
#include "game/concepts/inheritance/ConceptEventForwarding.h"

#include <algorithm>

#include "game/concepts/ConceptComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave::ConceptEventForwarding {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::EntityComponentsRegistryNonGeneric;
using Verrin::Entities::Events::EntityEvents;

namespace {

// The destinations being forwarded into, outermost first.
std::vector<Entity>& Chain() {
    static std::vector<Entity> chain;
    return chain;
}

template <class TEvent>
void ForwardEvent(const TEvent& entityEvent, Entity from, Entity destination, Entity source) {
    // Does nothing for a null destination, for the sender itself or for an entity already in the
    // chain. The outermost call also records its sender, so with A forwarding to B and B back to A
    // the second step stops.
    if (destination.IsNull() || destination == from) return;
    std::vector<Entity>& chain = Chain();
    if (std::find(chain.begin(), chain.end(), destination) != chain.end()) return;
    const std::size_t depth = chain.size();
    if (depth == 0) chain.push_back(from);
    chain.push_back(destination);
    try {
        // Listeners get a copy, so what they change or consume in it does not touch the caller's
        // event.
        TEvent forwarded = entityEvent;
        EntityEvents::Invoke(forwarded, destination, source);
    } catch (...) {
        // The chain outlives the call, so a listener that throws must not leave entries behind
        // that would block later forwards.
        chain.resize(depth);
        throw;
    }
    chain.resize(depth);
}

} // namespace

// Compares the concept's ancestors with the path from its end towards its start. The last type is
// not tested here: for three types the parent must have the second and the grandparent the first,
// and both must be concepts themselves. With absolute set, the entity above the path must not be a
// concept.
bool MatchesPath(Entity conceptEntity, const std::vector<Engine::TypeId>& componentTypes, bool absolute) {
    if (componentTypes.empty()) return false;
    bool isConcept = false;
    const ParentConceptComponent& parent = conceptEntity.TryGetByRef<ParentConceptComponent>(isConcept);
    if (!isConcept) return false;
    Entity current = parent.Parent;
    for (std::size_t i = componentTypes.size() - 1; i-- > 0;) {
        if (!EntityComponentsRegistryNonGeneric::Has(current, componentTypes[i])) return false;
        bool currentIsConcept = false;
        const ParentConceptComponent& up = current.TryGetByRef<ParentConceptComponent>(currentIsConcept);
        if (!currentIsConcept) return false;
        current = up.Parent;
    }
    return !(absolute && current.Has<ParentConceptComponent>());
}

// Zero steps return the entity itself. Climbing past an entity that is not a concept gives Null,
// so the caller must check the result.
Entity OwnerAbove(Entity conceptEntity, int steps) {
    Entity current = conceptEntity;
    for (int i = 0; i < steps; ++i) {
        bool isConcept = false;
        const ParentConceptComponent& parent = current.TryGetByRef<ParentConceptComponent>(isConcept);
        if (!isConcept) return Entity::Null;
        current = parent.Parent;
    }
    return current;
}

void Forward(const ModifyEntityMultiplierEvent& modify, Entity from, Entity destination, Entity source) {
    ForwardEvent(modify, from, destination, source);
}
void Forward(const SetEntityMultiplierEvent& set, Entity from, Entity destination, Entity source) {
    ForwardEvent(set, from, destination, source);
}
void Forward(const RevertEntityMultiplierEvent& revert, Entity from, Entity destination, Entity source) {
    ForwardEvent(revert, from, destination, source);
}

} // namespace WildWeave::ConceptEventForwarding
