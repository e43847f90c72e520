/*
 * Keeps concept multipliers within limits by correcting them while their change event is still
 * being dispatched. Each behaviour decides which concept entities it handles and what range
 * applies; the shared base does the clamping and raises ClampEvent when a change was held at the
 * value already in place. The component enables its behaviours, listens to their ClampEvent and
 * answers with a spawned effect and a short swell of the target. Size and mass limits are given as
 * absolute values and converted to multipliers through the owner's original value.
 */
#include "game/concepts/clamping/ConceptMultiplierClamping.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/concepts/components/EnemyComponent.h"
#include "game/concepts/EntityComponentChangeMonitor.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/NonGenericAbstractEntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/OriginalComponent.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Common::Range;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using MultiplierMonitor = EntityComponentChangeMonitor<MultiplierComponent>;

namespace {

using ChangedHandler = Engine::Delegate<void(ConceptMultiplierClamping::MultiplierChangedEvent&, Entity)>;
using ClampHandler = Engine::Delegate<void(Entity)>;

// The result is always above zero, because RelativeRange divides by it: a missing original, zero
// or a negative value all give 1.
template <class TComponent>
float OriginalOf(Entity owner, float TComponent::*field) {
    bool exists = false;
    const auto& original = owner.TryGetByRef<Verrin::Entities::Components::Overrides::OriginalComponent<TComponent>>(exists);
    const float value = exists ? original.Value.*field : 1.0f;
    return value > 0.0f ? value : 1.0f;
}

} // namespace

// ---- Behaviours.

ConceptMultiplierClamping::ConceptClampingBehavior::~ConceptClampingBehavior() = default;

void ConceptMultiplierClamping::ConceptClampingBehavior::StartClamping() {
    if (_clamping) return;
    _clamping = true;
    // Listens for multiplier changes on all entities, so OnMultiplierChanged has to filter with
    // Clamps. ClampingOrder places it ahead of the monitor, whose old value it still needs.
    EntityEvents::Implement<MultiplierChangedEvent>(
        ChangedHandler::From<&ConceptClampingBehavior::OnMultiplierChanged>(this), ClampingOrder);
    MultiplierMonitor::StartMonitoring();
}

// The derived destructors call this themselves, since the base destructor is defaulted and the
// registered delegate holds this pointer. The flag makes a call after Disable harmless.
void ConceptMultiplierClamping::ConceptClampingBehavior::StopClamping() {
    if (!_clamping) return;
    _clamping = false;
    EntityEvents::Unimplement<MultiplierChangedEvent>(ChangedHandler::From<&ConceptClampingBehavior::OnMultiplierChanged>(this));
    MultiplierMonitor::StopMonitoring();
}

void ConceptMultiplierClamping::ConceptClampingBehavior::OnMultiplierChanged(MultiplierChangedEvent& changed, Entity entity) {
    if (!Clamps(entity)) return;
    const Range range = AllowedRange(entity);
    const float value = changed.Component.Multiplier;
    if (Verrin::Common::IsValueWithinRange(range, value)) return;
    const float clamped = Verrin::Common::Clamp(range, value);
    bool stored = false;
    // Both copies are corrected: the stored component for later reads, and the event for listeners
    // that run after this one. With a range of 0.5 to 2, a change to 3 leaves 2 in both.
    MultiplierComponent& multiplier = entity.TryGetByRef<MultiplierComponent>(stored);
    if (stored) multiplier.Multiplier = clamped;
    changed.Component.Multiplier = clamped;

    // The monitor listens later in this dispatch: its current value is the one before this change.
    MultiplierComponent before;
    if (!MultiplierMonitor::TryGetCurrentComponentValue(entity, before)) return;
    // Raised only when the clamp left the multiplier where it was. With a maximum of 2, going from
    // 2 to 3 ends at 2 again and raises it; going from 1.5 to 3 still moves to 2 and does not. A
    // first multiplier has no value before it and returns above.
    if (Engine::Mathf::Approximately(clamped, before.Multiplier))
        InvokeClampEvent(SubConceptComponentExtensions::GetConceptRootParent(entity));
}

// Converts limits on the real value into limits on the multiplier. A range of 0.5 to 4 with an
// original of 2 becomes 0.25 to 2. With an original of 8 it would end at 0.5, so the maximum is
// raised to 1 and an oversized owner may keep its original value.
Range ConceptMultiplierClamping::RelativeRange(Range range, float original) {
    Range relative = range / original;
    if (relative.max < 1.0f) relative.max = 1.0f;
    return relative;
}

ConceptMultiplierClamping::GenericClampingBehavior::~GenericClampingBehavior() { StopClamping(); }

void ConceptMultiplierClamping::GenericClampingBehavior::Enable() {
    Engine::TypeId subConceptComponentType;
    // Resolved before listening starts, because Clamps compares against _conceptComponentType. A
    // type that is no concept throws here, before anything is subscribed.
    NonGenericAbstractEntityConcepts::GetConceptComponentTypes(_conceptType, subConceptComponentType, _conceptComponentType);
    StartClamping();
}

void ConceptMultiplierClamping::GenericClampingBehavior::Disable() { StopClamping(); }

// Used as it stands, in multiplier units; the original value plays no part, unlike for size and
// mass.
Range ConceptMultiplierClamping::GenericClampingBehavior::AllowedRange(Entity) const { return _range; }

bool ConceptMultiplierClamping::GenericClampingBehavior::Clamps(Entity conceptEntity) const {
    return !_conceptComponentType.IsNull() &&
           Verrin::Entities::Components::EntityComponentsRegistryNonGeneric::Has(conceptEntity, _conceptComponentType);
}

ConceptMultiplierClamping::SizeConceptClampingBehavior::~SizeConceptClampingBehavior() { StopClamping(); }

bool ConceptMultiplierClamping::SizeConceptClampingBehavior::Clamps(Entity conceptEntity) const {
    return conceptEntity.Has<ConceptComponent<SizeConcept>>();
}

Range ConceptMultiplierClamping::SizeConceptClampingBehavior::AllowedRange(Entity conceptEntity) const {
    const Entity owner = SubConceptComponentExtensions::GetConceptRootParent(conceptEntity);
    // The later choice wins: the general range, then the one for beings, then a range component on
    // the owner itself. The owner is the root of the concept chain, so a nested size concept uses
    // the same limits.
    Range range = owner.Has<Verrin::Entities::Components::BeingComponent>() ? _beingRange : _range;
    Verrin::Entities::SizeConceptClampingRangeComponent overridden;
    if (owner.TryGet(overridden)) range = overridden.Range;
    return RelativeRange(range, OriginalOf(owner, &Verrin::Entities::Components::ScaleComponent::Scale));
}

ConceptMultiplierClamping::MassConceptClampingBehavior::~MassConceptClampingBehavior() { StopClamping(); }

bool ConceptMultiplierClamping::MassConceptClampingBehavior::Clamps(Entity conceptEntity) const {
    return conceptEntity.Has<ConceptComponent<MassConcept>>();
}

Range ConceptMultiplierClamping::MassConceptClampingBehavior::AllowedRange(Entity conceptEntity) const {
    const Entity owner = SubConceptComponentExtensions::GetConceptRootParent(conceptEntity);
    Range range = _range;
    Verrin::Entities::MassConceptClampingRangeComponent overridden;
    if (owner.TryGet(overridden)) range = overridden.Range;
    // Mass has no separate range for beings; only the owner's range component replaces the
    // default.
    return RelativeRange(range, OriginalOf(owner, &Verrin::Entities::Components::MassComponent::Mass));
}

// ---- The component.

ConceptMultiplierClamping::~ConceptMultiplierClamping() { OnDisable(); }

void ConceptMultiplierClamping::OnEnable() {
    // A non-empty list means the behaviours are already on; enabling again would add OnClamp to
    // each ClampEvent a second time.
    if (!_enabled.empty()) return;
    for (const std::shared_ptr<ConceptClampingBehavior>& behavior : _conceptClampingBehaviors) {
        if (!behavior) continue;
        behavior->Enable();
        behavior->ClampEvent.Add(ClampHandler::From<&ConceptMultiplierClamping::OnClamp>(this));
        // Records what was really enabled, so OnDisable undoes exactly that even if the configured
        // list has changed since.
        _enabled.push_back(behavior);
    }
}

void ConceptMultiplierClamping::OnDisable() {
    for (const std::shared_ptr<ConceptClampingBehavior>& behavior : _enabled) {
        behavior->Disable();
        behavior->ClampEvent.Remove(ClampHandler::From<&ConceptMultiplierClamping::OnClamp>(this));
    }
    // Emptying the list lets OnEnable work again and makes the destructor's call do nothing after
    // a normal disable.
    _enabled.clear();
}

void ConceptMultiplierClamping::OnClamp(Entity targetEntity) {
    if (targetEntity.Has<Verrin::Entities::Components::UserComponent>() || targetEntity.Has<EnemyComponent>()) return;
    // Limits the size of the spawned effect only; the target's own scale is not changed by this.
    const float scale = Verrin::Common::Clamp(_scaleRangeForClampingEffect,
                                              targetEntity.Get<Verrin::Entities::Components::ScaleComponent>().Scale);
    const Engine::Vector3 position = targetEntity.GetCenterOfMass();
    Engine::Transform* transform = Verrin::Entities::Components::GetTransform(targetEntity);

    const float now = Engine::Time::unscaledTime();
    // A new target gets the effect at once, while the same one must wait out the cooldown. With a
    // cooldown of 1 and an effect at time 10, the same target is skipped at 10.5 and served at
    // 11.2. Unscaled time keeps the wait independent of the game's time scale.
    if (!(targetEntity == _lastTargetEntity) || now - _timeOfLastEffect > _clampingEffectCooldown) {
        if (_clampingEffect) {
            Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_clampingEffect)
                .WithPosition(position)
                .WithLocalScale(scale)
                .SpawnedBy(Entity::Null)
                .DelayedDestroy(2.0f, true);
        }
        if (transform != nullptr) {
            const Engine::Vector3 localScale = transform->localScale();
            Engine::Sequence swell = Engine::Tweens::CreateSequence();
            // Grows by a tenth over 0.2 seconds and returns in 0.1: a local scale of 2 goes to 2.2
            // and back to 2.
            swell.Append(Engine::Tweens::Scale(*transform, localScale * 1.1f, 0.2f));
            swell.Append(Engine::Tweens::Scale(*transform, localScale, 0.1f));
            swell.SetTarget(transform);
        }
        // Set only when the effect ran, so repeated clamps during the cooldown do not prolong it.
        _timeOfLastEffect = now;
    }
    // Updated even when the effect was skipped, so the comparison above is with the target of the
    // latest clamp that got this far.
    _lastTargetEntity = targetEntity;
}

} // namespace WildWeave
