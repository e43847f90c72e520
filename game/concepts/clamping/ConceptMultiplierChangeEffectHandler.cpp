/*
 * Turns the configured concept path into a list of component types, then listens for the last of
 * them being added to an entity. Each such entity is checked by walking up its concept parents
 * against the rest of the list, and a match gets its own multiplier listener. When that fires, the
 * change monitor supplies the old value and the derived class receives both numbers. The listener
 * for new entities and the monitor are switched on and off together under _listening.
 */
#include "game/concepts/clamping/ConceptMultiplierChangeEffectHandler.h"

#include "game/concepts/EntityComponentChangeMonitor.h"
#include "game/concepts/NonGenericAbstractEntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::EntityComponentsRegistryNonGeneric;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using MultiplierMonitor = EntityComponentChangeMonitor<MultiplierComponent>;

namespace {
using AddedHandler = EntityComponentsRegistryNonGeneric::EntityEventHandler;
} // namespace

// OnDisable removes only the listener for new concept entities, so the per-entity listeners, which
// hold this pointer, are removed here.
ConceptMultiplierChangeEffectHandler::~ConceptMultiplierChangeEffectHandler() {
    OnDisable();
    for (Entity watched : _watched)
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ConceptMultiplierChangeEffectHandler::OnConceptMultiplierChanged>(
            watched, this);
}

void ConceptMultiplierChangeEffectHandler::Awake() { Prepare(); }

// Called from both Awake and OnEnable, so it works whichever comes first; the flag keeps the types
// from being appended twice.
void ConceptMultiplierChangeEffectHandler::Prepare() {
    if (_prepared) return;
    _prepared = true;
    for (Engine::TypeId type : _sourceConcept.Types()) {
        Engine::TypeId subConceptComponentType, conceptComponentType;
        NonGenericAbstractEntityConcepts::GetConceptComponentTypes(type, subConceptComponentType, conceptComponentType);
        _sourceConceptTypes.push_back(type);
        _sourceConceptComponentTypes.push_back(conceptComponentType);
    }
}

void ConceptMultiplierChangeEffectHandler::OnEnable() {
    Prepare();
    // An empty path has no last type, and calling back() on the empty vector below would be
    // undefined.
    if (_listening || _sourceConceptComponentTypes.empty()) return;
    _listening = true;
    EntityComponentsRegistryNonGeneric::SubscribeToComponentAddedEvent(
        Entity::Null, _sourceConceptComponentTypes.back(),
        AddedHandler::From<&ConceptMultiplierChangeEffectHandler::OnConceptAdded>(this), 0);
    MultiplierMonitor::StartMonitoring();
}

void ConceptMultiplierChangeEffectHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityComponentsRegistryNonGeneric::UnsubscribeFromComponentAddedEvent(
        Entity::Null, _sourceConceptComponentTypes.back(),
        AddedHandler::From<&ConceptMultiplierChangeEffectHandler::OnConceptAdded>(this));
    MultiplierMonitor::StopMonitoring();
}

void ConceptMultiplierChangeEffectHandler::OnConceptAdded(Entity conceptEntity) {
    bool isConcept = false;
    const ParentConceptComponent& parent = conceptEntity.TryGetByRef<ParentConceptComponent>(isConcept);
    if (!isConcept) return;
    Entity current = parent.Parent;
    // The last type is already matched by the event, so the walk starts one before it. With three
    // types, i takes the values 1 and 0: the parent must carry type 1 and its parent type 0. With
    // one type the loop does not run. Afterwards current is the entity that owns the path's first
    // concept.
    for (std::size_t i = _sourceConceptComponentTypes.size() - 1; i-- > 0;) {
        if (!EntityComponentsRegistryNonGeneric::Has(current, _sourceConceptComponentTypes[i])) return;
        current = SubConceptComponentExtensions::GetConceptDirectParent(current);
    }
    // For a path of just Size, a Size concept under an owner's Magic concept passes as Relative
    // but is dropped here as Absolute, since its parent is itself a concept.
    if (_type == ResolveType::Absolute && current.Has<ParentConceptComponent>()) return;
    // The concept entity goes with its listeners; the list only guards against this handler going first.
    std::erase_if(_watched, [](Entity watched) { return !watched.Has<ParentConceptComponent>(); });
    _watched.push_back(conceptEntity);
    EntityEventListenerDelegateExtensions::SubscribeTo<&ConceptMultiplierChangeEffectHandler::OnConceptMultiplierChanged>(
        conceptEntity, this, 0);
}

void ConceptMultiplierChangeEffectHandler::OnConceptMultiplierChanged(MultiplierChangedEvent& changed, Entity conceptEntity) {
    MultiplierComponent previous;
    // An entity without an earlier multiplier counts as 1, so a first change to 2 is reported as 1
    // to 2.
    const float prevValue =
        MultiplierMonitor::TryGetPreviousComponentValue(conceptEntity, previous) ? previous.Multiplier : 1.0f;
    OnMultiplierChanged(SubConceptComponentExtensions::GetConceptRootParent(conceptEntity), prevValue,
                        changed.Component.Multiplier);
}

} // namespace WildWeave
