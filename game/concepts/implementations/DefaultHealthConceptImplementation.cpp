/*
 * Turns multiplier events on health concepts into direct changes of the owner's health. The three
 * handlers share one path: consume the event, read the HealthComponent of the concept's direct
 * parent into a local copy, play feedback, change the copy and write it back. Feedback is placed
 * by the root parent instead, which can be a different entity from the one whose health changes.
 */
#include "game/concepts/implementations/DefaultHealthConceptImplementation.h"

#include <algorithm>
#include <memory>

#include "engine/math/Vector3.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventFilters.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Events::FilterToEntitiesWithComponent;

namespace {
using ModifyHandler = Engine::Delegate<void(ModifyEntityMultiplierEvent&, Entity)>;
using SetHandler = Engine::Delegate<void(SetEntityMultiplierEvent&, Entity)>;
using RevertHandler = Engine::Delegate<void(RevertEntityMultiplierEvent&, Entity)>;

// The filter type depends on the event type, so each of the three registrations builds its own.
template <class TEvent>
std::shared_ptr<FilterToEntitiesWithComponent<TEvent, ConceptComponent<HealthConcept>>> HealthConcepts() {
    return std::make_shared<FilterToEntitiesWithComponent<TEvent, ConceptComponent<HealthConcept>>>();
}

Entity Owner(Entity conceptEntity) { return SubConceptComponentExtensions::GetConceptDirectParent(conceptEntity); }
} // namespace

// The registered delegates hold this object's address, so they must be gone before it is. After an
// ordinary disable the flag turns this into a no-op.
DefaultHealthConceptImplementation::~DefaultHealthConceptImplementation() { OnDisable(); }

void DefaultHealthConceptImplementation::OnEnable() {
    if (_implementing) return;
    _implementing = true;
    EntityEvents::Implement<ModifyEntityMultiplierEvent>(ModifyHandler::From<&DefaultHealthConceptImplementation::OnModify>(this), -100,
                                                         HealthConcepts<ModifyEntityMultiplierEvent>());
    EntityEvents::Implement<SetEntityMultiplierEvent>(SetHandler::From<&DefaultHealthConceptImplementation::OnSet>(this), -100,
                                                      HealthConcepts<SetEntityMultiplierEvent>());
    EntityEvents::Implement<RevertEntityMultiplierEvent>(RevertHandler::From<&DefaultHealthConceptImplementation::OnRevert>(this), -100,
                                                         HealthConcepts<RevertEntityMultiplierEvent>());
}

void DefaultHealthConceptImplementation::OnDisable() {
    if (!_implementing) return;
    _implementing = false;
    EntityEvents::Unimplement<ModifyEntityMultiplierEvent>(ModifyHandler::From<&DefaultHealthConceptImplementation::OnModify>(this));
    EntityEvents::Unimplement<SetEntityMultiplierEvent>(SetHandler::From<&DefaultHealthConceptImplementation::OnSet>(this));
    EntityEvents::Unimplement<RevertEntityMultiplierEvent>(RevertHandler::From<&DefaultHealthConceptImplementation::OnRevert>(this));
}

// Health scales from its present value: 0.8 modified by 0.5 becomes 0.4, and by 1.5 gives 1.2,
// clamped to 1. Health at 0 stays at 0 whatever the amount. The feedback follows the amount and
// not the result, so 1.5 on full health still plays the up effects.
void DefaultHealthConceptImplementation::OnModify(ModifyEntityMultiplierEvent& modify, Entity conceptEntity) {
    EntityEvents::Consume(modify);
    const Entity owner = Owner(conceptEntity);
    HealthComponent health;
    if (!owner.TryGet(health)) return;
    PlayFeedback(conceptEntity, modify.Amount > 1.0f);
    health.SetCurrent(std::clamp(health.Current() * modify.Amount, 0.0f, 1.0f));
    // The component was copied out by TryGet, so the new health reaches the entity through this
    // write.
    owner.Set(health);
}

void DefaultHealthConceptImplementation::OnSet(SetEntityMultiplierEvent& set, Entity conceptEntity) {
    EntityEvents::Consume(set);
    const Entity owner = Owner(conceptEntity);
    HealthComponent health;
    if (!owner.TryGet(health)) return;
    // Must run before SetCurrent, since the direction is judged against the old health: setting
    // 0.5 plays up from 0.3 and down from 0.8.
    PlayFeedback(conceptEntity, set.Amount > health.Current());
    health.SetCurrent(set.Amount);
    owner.Set(health);
}

void DefaultHealthConceptImplementation::OnRevert(RevertEntityMultiplierEvent& revert, Entity conceptEntity) {
    // The other revert types leave before Consume, so later handlers still receive them.
    if (revert.TypeOfRevert != RevertEntityMultiplierEvent::RevertType::Revert) return;
    EntityEvents::Consume(revert);
    const Entity owner = Owner(conceptEntity);
    HealthComponent health;
    if (!owner.TryGet(health)) return;
    PlayFeedback(conceptEntity, health.Current() < 1.0f);
    health.SetCurrent(1.0f);
    owner.Set(health);
}

void DefaultHealthConceptImplementation::PlayFeedback(Entity conceptEntity, bool up) {
    Engine::Vector3 point;
    // Without a centre of mass there is no place for the effects, and both are skipped; the
    // callers go on to change the health regardless.
    if (!SubConceptComponentExtensions::GetConceptRootParent(conceptEntity).TryGetCenterOfMass(point)) return;
    if (Verrin::Audio::AudioAsset* audio = (up ? _increaseAudio : _decreaseAudio).Get())
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(point).SpawnedBy(conceptEntity);
    const Verrin::Common::Prefab& prefab = up ? _increasePrefab : _decreasePrefab;
    // Tested apart from the sound, so a direction may have a sound, a template, both or neither.
    if (prefab)
        Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(prefab).WithPosition(point).SpawnedBy(conceptEntity);
}

} // namespace WildWeave
