/*
 * Passes a time concept's multiplier on to the shared time scale. OnMultiplierChanged stores it on
 * the concept's root parent; when that is the world entity, the change arrives at
 * OnWorldTimeChanged, which hands it to Apply. Start goes through Apply as well, to pick up a
 * value set before this component was listening.
 */
#include "game/concepts/implementations/DefaultTimeConceptImplementation.h"

#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventFilters.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

namespace {
using MultiplierHandler = Engine::Delegate<void(DefaultTimeConceptImplementation::MultiplierChangedEvent&, Entity)>;
using TimeHandler = Engine::Delegate<void(DefaultTimeConceptImplementation::TimeChangedEvent&, Entity)>;
} // namespace

// The world handler is bound to this object, so it has to be unregistered before the memory goes.
DefaultTimeConceptImplementation::~DefaultTimeConceptImplementation() { OnDisable(); }

void DefaultTimeConceptImplementation::InjectMembers(Engine::DI::Injector& injector) { injector(_timeScale); }

void DefaultTimeConceptImplementation::OnEnable() {
    if (_implementing) return;
    _implementing = true;
    EntityEvents::Implement<MultiplierChangedEvent>(
        MultiplierHandler::From(&OnMultiplierChanged), -99,
        std::make_shared<Verrin::Entities::Events::FilterToEntitiesWithComponent<MultiplierChangedEvent,
                                                                                  ConceptComponent<TimeConcept>>>());
    EntityEvents::Implement<TimeChangedEvent>(TimeHandler::From<&DefaultTimeConceptImplementation::OnWorldTimeChanged>(this), 0,
                                              std::make_shared<Verrin::Entities::Events::FilterToEntity<TimeChangedEvent>>(Entity::World));
}

void DefaultTimeConceptImplementation::OnDisable() {
    if (!_implementing) return;
    _implementing = false;
    // The first handler is static and the second bound to this object; each delegate is rebuilt
    // here the same way as in OnEnable so that it matches.
    EntityEvents::Unimplement<MultiplierChangedEvent>(MultiplierHandler::From(&OnMultiplierChanged));
    EntityEvents::Unimplement<TimeChangedEvent>(TimeHandler::From<&DefaultTimeConceptImplementation::OnWorldTimeChanged>(this));
}

void DefaultTimeConceptImplementation::Start() { Apply(Entity::World.GetOrDefault(TimeMultiplierComponent::Default).Multiplier); }

void DefaultTimeConceptImplementation::OnMultiplierChanged(MultiplierChangedEvent& changed, Entity conceptEntity) {
    SubConceptComponentExtensions::GetConceptRootParent(conceptEntity).Set(TimeMultiplierComponent{changed.Component.Multiplier});
    EntityEvents::Consume(changed);
}

void DefaultTimeConceptImplementation::OnWorldTimeChanged(TimeChangedEvent& changed, Entity) { Apply(changed.Component.Multiplier); }

void DefaultTimeConceptImplementation::Apply(float timeScale) {
    // Compares with the last value applied here, not the live scale. If 0.5 was applied and other
    // code then sets the scale to 0, a repeated 0.5 returns here and leaves the 0 alone. The field
    // starts at 0, so a first value of 1 gets through.
    if (Engine::Mathf::Approximately(timeScale, _lastGlobalTimescaleApplied)) return;
    // The pointer stays null until injection or SetTimeScale fills it, hence the check.
    if (_timeScale != nullptr && !Engine::Mathf::Approximately(timeScale, _timeScale->Scale())) _timeScale->SetScale(timeScale);
    _lastGlobalTimescaleApplied = timeScale;
}

} // namespace WildWeave
