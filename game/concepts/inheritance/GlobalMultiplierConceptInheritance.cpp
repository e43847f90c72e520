/*
 * Repeats multiplier events of one concept path on another, for whichever owner they occur. A
 * single subscription to the component type that ends the source path finds new candidates, and
 * those whose whole path matches get three listeners. Each listener works out its destination when
 * the event arrives, by climbing from the concept entity to the owner and resolving the
 * destination path there. OnDisable ends the search for new concept entities only; those in
 * _watched stay followed until they go or this component is destroyed.
 */
#include "game/concepts/inheritance/GlobalMultiplierConceptInheritance.h"

#include <algorithm>

#include "game/concepts/ConceptComponents.h"
#include "game/concepts/NonGenericAbstractEntityConcepts.h"
#include "game/concepts/inheritance/ConceptEventForwarding.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::EntityComponentsRegistryNonGeneric;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
using AddedHandler = EntityComponentsRegistryNonGeneric::EntityEventHandler;
} // namespace

GlobalMultiplierConceptInheritance::~GlobalMultiplierConceptInheritance() {
    // Takes the search subscription off if it is still there; after an earlier disable this does
    // nothing.
    OnDisable();
    for (Entity watched : _watched)
        if (watched.Has<ParentConceptComponent>()) Unsubscribe(watched);
}

void GlobalMultiplierConceptInheritance::Awake() { Prepare(); }

void GlobalMultiplierConceptInheritance::Prepare() {
    // Awake and OnEnable both come here. A second run would append the types again, and a doubled
    // path would match the wrong chains and climb too far. Changes to _sourceConcept after the
    // first run have no effect.
    if (_prepared) return;
    _prepared = true;
    for (Engine::TypeId type : _sourceConcept.Types()) {
        Engine::TypeId subConceptComponentType, conceptComponentType;
        // The path names concepts, but entities carry components, so each concept is translated to
        // the component type that MatchesPath compares. Both lists keep the order of the path and
        // the same length.
        NonGenericAbstractEntityConcepts::GetConceptComponentTypes(type, subConceptComponentType, conceptComponentType);
        _sourceConceptTypes.push_back(type);
        _sourceConceptComponentTypes.push_back(conceptComponentType);
    }
}

void GlobalMultiplierConceptInheritance::OnEnable() {
    Prepare();
    // An empty path has no last type to watch, and back() needs an element. Since _listening stays
    // false then, OnDisable can use back() without a check of its own.
    if (_listening || _sourceConceptComponentTypes.empty()) return;
    _listening = true;
    // Entity::Null names no particular entity, so additions on all entities arrive. The last type
    // only picks candidates; OnConceptAdded checks the rest of the path.
    EntityComponentsRegistryNonGeneric::SubscribeToComponentAddedEvent(
        Entity::Null, _sourceConceptComponentTypes.back(), AddedHandler::From<&GlobalMultiplierConceptInheritance::OnConceptAdded>(this), 0);
}

void GlobalMultiplierConceptInheritance::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityComponentsRegistryNonGeneric::UnsubscribeFromComponentAddedEvent(
        Entity::Null, _sourceConceptComponentTypes.back(), AddedHandler::From<&GlobalMultiplierConceptInheritance::OnConceptAdded>(this));
}

void GlobalMultiplierConceptInheritance::OnConceptAdded(Entity conceptEntity) {
    if (!ConceptEventForwarding::MatchesPath(conceptEntity, _sourceConceptComponentTypes, _type == ResolveType::Absolute))
        return;
    // The concept entity goes with its listeners; the list only guards against this component going first.
    std::erase_if(_watched, [](Entity watched) { return !watched.Has<ParentConceptComponent>(); });
    // Entries that lost their parent link were dropped just before, so the list does not grow
    // without end as concepts come and go.
    _watched.push_back(conceptEntity);
    EntityEventListenerDelegateExtensions::SubscribeTo<&GlobalMultiplierConceptInheritance::OnModify>(conceptEntity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&GlobalMultiplierConceptInheritance::OnRevert>(conceptEntity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&GlobalMultiplierConceptInheritance::OnSet>(conceptEntity, this, 0);
}

void GlobalMultiplierConceptInheritance::Unsubscribe(Entity conceptEntity) {
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GlobalMultiplierConceptInheritance::OnModify>(conceptEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GlobalMultiplierConceptInheritance::OnRevert>(conceptEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GlobalMultiplierConceptInheritance::OnSet>(conceptEntity, this);
}

Entity GlobalMultiplierConceptInheritance::Destination(Entity sourceConceptEntity) const {
    // One step up for each concept in the path: for a path of magic then size, the first step
    // leads from the size entity to the magic entity and the second to the owner.
    const Entity owner =
        ConceptEventForwarding::OwnerAbove(sourceConceptEntity, static_cast<int>(_sourceConceptTypes.size()));
    if (owner.IsNull()) return Entity::Null;
    // Resolved for each event instead of being stored, so a destination concept that does not
    // exist yet is made when it is first needed.
    return _destinationConcept.Resolve(owner);
}

// The target is the source concept entity that received the event, which is how one component can
// serve many owners.
void GlobalMultiplierConceptInheritance::OnModify(ModifyEntityMultiplierEvent& modify, Entity target, Entity source) {
    ConceptEventForwarding::Forward(modify, target, Destination(target), source);
}

void GlobalMultiplierConceptInheritance::OnSet(SetEntityMultiplierEvent& set, Entity target, Entity source) {
    ConceptEventForwarding::Forward(set, target, Destination(target), source);
}

void GlobalMultiplierConceptInheritance::OnRevert(RevertEntityMultiplierEvent& revert, Entity target, Entity source) {
    ConceptEventForwarding::Forward(revert, target, Destination(target), source);
}

} // namespace WildWeave
