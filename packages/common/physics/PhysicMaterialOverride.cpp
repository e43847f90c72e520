/*
 * Connects a component's editor-set material values to the override tables. Awake collects the
 * colliders, OnEnable registers the component's own overrider on each, and OnDisable takes it off
 * again. During a recompute the tables call the overrider's five methods, which read the values
 * back from the component through a handle. Awake must run before OnEnable, or there are no
 * colliders to register on.
 */
#include "packages/common/physics/PhysicMaterialOverride.h"

#include "engine/scene/SceneObject.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/physics/PhysicMaterialOverrides.h"

namespace Verrin::Common {

// The overrider is bound to this very component, so the copy constructor builds a new one too; a
// copied overrider would keep reading the values of the source.
PhysicMaterialOverride::PhysicMaterialOverride() : _overrider(*this) {}

// A copy takes the editor-set values; its colliders are found and its overrider made afresh.
PhysicMaterialOverride::PhysicMaterialOverride(const PhysicMaterialOverride& other)
    : SceneComponent(other),
      _priority(other._priority),
      _overrideDynamicFriction(other._overrideDynamicFriction),
      _overrideStaticFriction(other._overrideStaticFriction),
      _overrideBounciness(other._overrideBounciness),
      _overrideFrictionCombine(other._overrideFrictionCombine),
      _overrideBounceCombine(other._overrideBounceCombine),
      _overrideType(other._overrideType),
      _overrider(*this) {}

void PhysicMaterialOverride::Awake() {
    std::vector<Engine::Collider*>* found = nullptr;
    // The pooled list is only a search buffer that goes back when scoped ends, so the result is
    // copied into handles that notice a collider being destroyed later.
    const auto scoped = ListPool<Engine::Collider*>::Get(found);
    if (_overrideType == OverrideType::ThisObjectAndChildren)
        GetComponentsInChildren(*found);
    else
        GetComponents(*found);
    _colliders.assign(found->begin(), found->end());
}

void PhysicMaterialOverride::OnEnable() {
    // Colliders destroyed since Awake give a null handle and are skipped. Ones added since then
    // are not in the list and stay untouched.
    for (const auto& handle : _colliders)
        if (Engine::Collider* collider = handle.Get())
            PhysicMaterialOverrides::AddMaterialOverrider(*collider, _overrider, _priority);
    _hasAddedOverrider = true;
}

void PhysicMaterialOverride::OnDisable() {
    // Walks the stored list instead of searching again, so a collider that has been moved
    // elsewhere in the hierarchy still loses its registration.
    for (const auto& handle : _colliders)
        if (Engine::Collider* collider = handle.Get())
            PhysicMaterialOverrides::RemoveMaterialOverrider(*collider, _overrider);
    _hasAddedOverrider = false;
}

// An overrider whose component is gone leaves every value as it is.
void PhysicMaterialOverride::Overrider::ModifyDynamicFriction(const Engine::Collider&, float& dynamicFriction) {
    const PhysicMaterialOverride* parent = _parent.Get();
    // The value replaces what lower priorities left instead of blending with it: 0.2 coming in
    // with a set Value of 0.9 leaves 0.9 for the next overrider.
    if (parent != nullptr && parent->_overrideDynamicFriction.Override)
        dynamicFriction = parent->_overrideDynamicFriction.Value;
}

void PhysicMaterialOverride::Overrider::ModifyStaticFriction(const Engine::Collider&, float& staticFriction) {
    const PhysicMaterialOverride* parent = _parent.Get();
    if (parent != nullptr && parent->_overrideStaticFriction.Override)
        staticFriction = parent->_overrideStaticFriction.Value;
}

void PhysicMaterialOverride::Overrider::ModifyBounciness(const Engine::Collider&, float& bounciness) {
    const PhysicMaterialOverride* parent = _parent.Get();
    if (parent != nullptr && parent->_overrideBounciness.Override)
        bounciness = parent->_overrideBounciness.Value;
}

void PhysicMaterialOverride::Overrider::OverrideFrictionCombine(const Engine::Collider&,
                                                                Engine::PhysicMaterialCombine& frictionCombine) {
    const PhysicMaterialOverride* parent = _parent.Get();
    // Without the flag the incoming mode passes through, be it the original's or one chosen at a
    // lower priority.
    if (parent != nullptr && parent->_overrideFrictionCombine.Override)
        frictionCombine = parent->_overrideFrictionCombine.Value;
}

void PhysicMaterialOverride::Overrider::OverrideBounceCombine(const Engine::Collider&,
                                                              Engine::PhysicMaterialCombine& bounceCombine) {
    const PhysicMaterialOverride* parent = _parent.Get();
    if (parent != nullptr && parent->_overrideBounceCombine.Override)
        bounceCombine = parent->_overrideBounceCombine.Value;
}

} // namespace Verrin::Common
