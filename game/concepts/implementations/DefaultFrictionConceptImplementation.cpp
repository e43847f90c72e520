/*
 * Turns friction multipliers into physics material overrides on an entity's colliders, in two
 * stages. A change on a friction concept is first copied to the FrictionMultiplierComponent of the
 * concept's root parent; the events of that component then create or update the overrider, so
 * setting the component directly enters at the second stage. The overrider computes friction and
 * combine mode from the multiplier whenever it is asked. StoredFrictionOverride ties it to the
 * entity, and reverting removes that component after the friction concepts of the entity's
 * descendants have been reverted.
 */
#include "game/concepts/implementations/DefaultFrictionConceptImplementation.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "packages/common/physics/PhysicMaterialOverrides.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventFilters.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Common::PhysicMaterialOverrides;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Events::FilterToEntitiesWithComponent;

namespace {
using MultiplierHandler = Engine::Delegate<void(DefaultFrictionConceptImplementation::MultiplierChangedEvent&, Entity)>;
using FrictionHandler = Engine::Delegate<void(DefaultFrictionConceptImplementation::FrictionChangedEvent&, Entity)>;
using AddedHandler = Engine::Delegate<void(DefaultFrictionConceptImplementation::FrictionAddedEvent&, Entity)>;
using RevertHandler = Engine::Delegate<void(RevertEntityMultiplierEvent&, Entity)>;
// The friction at multiplier 1, where both branches of FrictionOf meet.
constexpr float BaseFriction = 0.6f;
} // namespace

// ---- The overrider.

void DefaultFrictionConceptImplementation::FrictionPhysicsMaterialOverrider::SetFriction(float friction) {
    // The other methods read _friction only when they are asked, so the update has to follow the
    // assignment for colliders to get the new value.
    _friction = friction;
    ForceUpdate();
}

// Scales down linearly below 1 and climbs to a ceiling of 1 above it: 0.5 gives 0.3, 1 gives 0.6,
// 1.5 gives 0.6 + 0.4 x 0.5 = 0.8, and 2 or more gives 1.
float DefaultFrictionConceptImplementation::FrictionPhysicsMaterialOverrider::FrictionOf(float multiplier) noexcept {
    if (multiplier <= 1.0f) return BaseFriction * multiplier;
    return BaseFriction + (1.0f - BaseFriction) * std::min(multiplier - 1.0f, 1.0f);
}

// Lets the changed surface win the contact. At 0.5 its friction is 0.3, and against a surface of
// 0.6 Minimum keeps 0.3 where Average would give 0.45. Close to 1, from 0.9 to 1.1, neither side
// is favoured.
Engine::PhysicMaterialCombine DefaultFrictionConceptImplementation::FrictionPhysicsMaterialOverrider::CombineOf(float multiplier) noexcept {
    if (multiplier < 0.9f) return Engine::PhysicMaterialCombine::Minimum;
    if (multiplier > 1.1f) return Engine::PhysicMaterialCombine::Maximum;
    return Engine::PhysicMaterialCombine::Average;
}

// The incoming value is replaced, not scaled, so colliders with different materials end up with
// the same friction. Static friction gets the same number.
void DefaultFrictionConceptImplementation::FrictionPhysicsMaterialOverrider::ModifyDynamicFriction(const Engine::Collider&, float& dynamicFriction) {
    dynamicFriction = FrictionOf(_friction);
}

void DefaultFrictionConceptImplementation::FrictionPhysicsMaterialOverrider::ModifyStaticFriction(const Engine::Collider&, float& staticFriction) {
    staticFriction = FrictionOf(_friction);
}

void DefaultFrictionConceptImplementation::FrictionPhysicsMaterialOverrider::OverrideFrictionCombine(const Engine::Collider&,
                                                                     Engine::PhysicMaterialCombine& frictionCombine) {
    frictionCombine = CombineOf(_friction);
}

// Searches for colliders the same way as AddMaterialOverride, so it reaches those that were given
// the overrider as long as the hierarchy has not changed in between. Without an overrider or a
// scene object there is nothing to take off.
void DefaultFrictionConceptImplementation::StoredFrictionOverride::Dispose(Entity entity) const {
    if (!Overrider) return;
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(entity);
    if (object == nullptr) return;
    std::vector<Engine::Collider*> colliders;
    object->GetComponentsInChildren(colliders, true);
    for (Engine::Collider* collider : colliders) PhysicMaterialOverrides::RemoveMaterialOverrider(*collider, *Overrider);
}

// ---- The component.

DefaultFrictionConceptImplementation::~DefaultFrictionConceptImplementation() { OnDisable(); }

void DefaultFrictionConceptImplementation::OnEnable() {
    if (_implementing) return;
    _implementing = true;
    EntityEvents::Implement<MultiplierChangedEvent>(
        MultiplierHandler::From<&DefaultFrictionConceptImplementation::OnMultiplierChanged>(this), -99,
        std::make_shared<FilterToEntitiesWithComponent<MultiplierChangedEvent, ConceptComponent<FrictionConcept>>>());
    // The friction component may sit on any entity, so these two handlers have no concept filter,
    // unlike the ones for concept events.
    EntityEvents::Implement<FrictionChangedEvent>(FrictionHandler::From<&DefaultFrictionConceptImplementation::OnFrictionChanged>(this), 0);
    EntityEvents::Implement<FrictionAddedEvent>(AddedHandler::From<&DefaultFrictionConceptImplementation::OnFrictionAdded>(this), 0);
    EntityEvents::Implement<RevertEntityMultiplierEvent>(
        RevertHandler::From<&DefaultFrictionConceptImplementation::OnRevert>(this), -99,
        std::make_shared<FilterToEntitiesWithComponent<RevertEntityMultiplierEvent, ConceptComponent<FrictionConcept>>>());
}

void DefaultFrictionConceptImplementation::OnDisable() {
    if (!_implementing) return;
    _implementing = false;
    // Each delegate has to be built from the same method and object as in OnEnable, as that is how
    // the registration is found.
    EntityEvents::Unimplement<MultiplierChangedEvent>(MultiplierHandler::From<&DefaultFrictionConceptImplementation::OnMultiplierChanged>(this));
    EntityEvents::Unimplement<FrictionChangedEvent>(FrictionHandler::From<&DefaultFrictionConceptImplementation::OnFrictionChanged>(this));
    EntityEvents::Unimplement<FrictionAddedEvent>(AddedHandler::From<&DefaultFrictionConceptImplementation::OnFrictionAdded>(this));
    EntityEvents::Unimplement<RevertEntityMultiplierEvent>(RevertHandler::From<&DefaultFrictionConceptImplementation::OnRevert>(this));
}

void DefaultFrictionConceptImplementation::OnMultiplierChanged(MultiplierChangedEvent& changed, Entity conceptEntity) {
    const Entity owner = SubConceptComponentExtensions::GetConceptRootParent(conceptEntity);
    owner.Set(FrictionMultiplierComponent{changed.Component.Multiplier});
    // Consumed once the owner has the value; the rest of the work follows from the owner's own
    // component events.
    EntityEvents::Consume(changed);
}

void DefaultFrictionConceptImplementation::OnFrictionAdded(FrictionAddedEvent&, Entity owner) { AddMaterialOverride(owner); }

void DefaultFrictionConceptImplementation::OnFrictionChanged(FrictionChangedEvent& changed, Entity owner) {
    const float multiplier = changed.Component.Multiplier;
    if (std::fabs(multiplier - 1.0f) < 0.1f) RevertFriction(owner);
    // Asked only after the possible revert above, which may just have removed the stored override.
    bool stored = false;
    owner.TryGetByRef<StoredFrictionOverride>(stored);
    if (!stored) AddMaterialOverride(owner);
    // Looked up again because AddMaterialOverride may have stored a new override, or none if the
    // entity has no scene object; the reference may be used only when stored is true.
    StoredFrictionOverride& override_ = owner.TryGetByRef<StoredFrictionOverride>(stored);
    if (stored && override_.Overrider) override_.Overrider->SetFriction(multiplier);
}

void DefaultFrictionConceptImplementation::OnRevert(RevertEntityMultiplierEvent& revert, Entity conceptEntity) {
    // Other kinds of revert leave the friction override as it is.
    if (revert.TypeOfRevert != RevertEntityMultiplierEvent::RevertType::Revert) return;
    RevertFriction(SubConceptComponentExtensions::GetConceptRootParent(conceptEntity));
}

void DefaultFrictionConceptImplementation::AddMaterialOverride(Entity entity) {
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(entity);
    if (object == nullptr) return;
    // The earlier override (if any) leaves its colliders as it is replaced.
    auto overrider = std::make_shared<FrictionPhysicsMaterialOverrider>();
    // Set before the overrider reaches a collider, so the first values asked for are already
    // right. An entity without the component counts as 1, which means friction 0.6 with Average.
    overrider->SetFriction(entity.GetOrDefault(FrictionMultiplierComponent::Default).Multiplier);
    // The shared pointer in the component keeps the overrider alive after this method returns and
    // lets Dispose name the same object later.
    entity.AddOrReplace(StoredFrictionOverride{overrider});
    std::vector<Engine::Collider*> colliders;
    object->GetComponentsInChildren(colliders, true);
    for (Engine::Collider* collider : colliders) PhysicMaterialOverrides::AddMaterialOverrider(*collider, *overrider, 0);
}

void DefaultFrictionConceptImplementation::RevertFriction(Entity entity) {
    if (Verrin::Entities::Components::GetGameObject(entity) == nullptr) return;
    // Reverting a child reaches this again; each call works on its own stretch of the shared list.
    const std::size_t start = _childrenEntities.size();
    // Example: the outer call starts at 0 and lists three descendants at 0 to 2. Reverting the
    // first may enter here again with start = 3; that call appends behind them and cuts the list
    // back to 3, so the outer loop goes on over its own entries.
    entity.GetAllChildrenRecursively(_childrenEntities);
    // Walks by index because a nested call can make the vector grow and move, which would
    // invalidate iterators.
    for (std::size_t i = start; i < _childrenEntities.size(); ++i)
        AbstractEntityConcept::RevertMultiplierOfConcept<FrictionConcept>(_childrenEntities[i]);
    // Cut back to start and not cleared, or a calling RevertFriction would lose the entries it is
    // still walking.
    _childrenEntities.resize(start);
    // Dropping the stored override takes it off the colliders.
    entity.Remove<StoredFrictionOverride>();
}

} // namespace WildWeave
