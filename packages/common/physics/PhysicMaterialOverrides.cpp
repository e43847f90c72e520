/*
 * Recomputes collider materials from a remembered original through a priority-sorted list of
 * overriders. Registering and removing edit two tables that mirror each other, collider to
 * overriders and overrider to colliders, and then call UpdateCollider, which makes the private
 * copy when needed and writes the results into it. ForceUpdate uses the second table to find the
 * colliders to recompute. Both tables must change together, or a recompute would miss a collider.
 */
#include "packages/common/physics/PhysicMaterialOverrides.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/collections/IListInsertIntoSortedListExtensions.h"
#include "packages/common/physics/OverriderPriority.h"
#include "packages/common/physics/OverriderPriorityComparer.h"
#include "packages/common/physics/PhysicMaterialOverrider.h"

namespace Verrin::Common {

using Engine::Collider;
using Engine::Handle;
using Engine::PhysicMaterial;

namespace {

// Colliders are keyed by instance id, which is never reused: entries of a destroyed collider stay
// harmless.
struct OverridesState {
    // Each list has to stay in ascending priority, because UpdateCollider applies it front to back
    // without sorting.
    std::unordered_map<int32_t, std::vector<OverriderPriority>> overriddenColliders;
    // The reverse index that ForceUpdate reads. RemoveMaterialOverrider erases an overrider's map
    // once its last collider is gone.
    std::unordered_map<PhysicMaterialOverrider*, std::unordered_map<int32_t, Handle<Collider>>> overriderColliders;
    std::unordered_map<int32_t, Handle<PhysicMaterial>> originalMaterials;
    Handle<PhysicMaterial> defaultPhysicMaterial;
};

OverridesState& OverrideTables() {
    return Engine::EngineState::Get<OverridesState>(Engine::TeardownRank::LiveObjects);
}

const OverriderPriorityComparer _comparer;

// The name alone decides: "Ice(Clone)_Override" counts as a copy, "Ice" does not. The size test
// comes first so that the subtraction cannot wrap for a name shorter than the suffix.
bool IsOverrideCopy(const PhysicMaterial& material) {
    const std::string& name = material.name();
    const std::string_view suffix = PhysicMaterialOverrides::INSTANCE_NAME_SUFFIX;
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Throws for a collider that MakeCopy has never handled, since only MakeCopy fills this table.
Handle<PhysicMaterial>& RememberedOriginal(int32_t collider) {
    auto it = OverrideTables().originalMaterials.find(collider);
    if (it == OverrideTables().originalMaterials.end()) throw Engine::KeyNotFoundException();
    return it->second;
}

// Gives the collider a private copy of `original` and remembers the original.
PhysicMaterial* MakeCopy(Collider& collider, PhysicMaterial& original) {
    // Stored before SetSharedMaterial, after which the collider no longer leads to the original.
    // An earlier entry is overwritten, so a material assigned between two recomputes becomes the
    // new original.
    OverrideTables().originalMaterials[collider.GetInstanceID()] = &original;
    PhysicMaterial* copy = PhysicMaterial::Instantiate(original);
    copy->SetName(copy->name() + std::string(PhysicMaterialOverrides::INSTANCE_NAME_SUFFIX));
    collider.SetSharedMaterial(copy);
    return copy;
}

} // namespace

PhysicMaterial* PhysicMaterialOverrides::DefaultPhysicMaterial() {
    PhysicMaterial* material = OverrideTables().defaultPhysicMaterial.Get();
    // The handle gives null both before the first use and after the material was destroyed, so one
    // test covers both.
    if (material == nullptr) {
        material = PhysicMaterial::Create("DefaultPhysicMaterial");
        material->SetDynamicFriction(PhysicMaterial::DefaultDynamicFriction);
        material->SetStaticFriction(PhysicMaterial::DefaultStaticFriction);
        OverrideTables().defaultPhysicMaterial = material;
    }
    return material;
}

void PhysicMaterialOverrides::AddMaterialOverrider(Collider& collider, PhysicMaterialOverrider& overrider,
                                                   int32_t priority) {
    OverridesState& tables = OverrideTables();
    // Registering the same pair again just rewrites this entry, while the sorted list below gains
    // a second one.
    tables.overriderColliders[&overrider][collider.GetInstanceID()] = &collider;
    // Adding priority 5 to a list holding 0 and 10 gives 0, 5, 10. It must be in place before
    // UpdateCollider, which reads this list.
    InsertIntoSortedList(tables.overriddenColliders[collider.GetInstanceID()], OverriderPriority{priority, &overrider},
                         _comparer);
    UpdateCollider(collider);
}

void PhysicMaterialOverrides::RemoveMaterialOverrider(Collider& collider, PhysicMaterialOverrider& overrider) {
    const int32_t id = collider.GetInstanceID();
    auto listIt = OverrideTables().overriddenColliders.find(id);
    if (listIt == OverrideTables().overriddenColliders.end()) return;
    std::vector<OverriderPriority>& list = listIt->second;
    // Matches on the overrider only, so entries under different priorities all go at once.
    const auto removed = std::erase_if(list, [&](const OverriderPriority& e) { return e.Overrider == &overrider; });
    if (removed == 0) return;

    auto setIt = OverrideTables().overriderColliders.find(&overrider);
    if (setIt != OverrideTables().overriderColliders.end()) {
        setIt->second.erase(id);
        if (setIt->second.empty()) OverrideTables().overriderColliders.erase(setIt);
    }

    if (!list.empty()) {
        UpdateCollider(collider);
        return;
    }
    // Only a material marked as a copy is destroyed; the original may be shared with other
    // colliders and must survive.
    PhysicMaterial* current = collider.sharedMaterial();
    if (current != nullptr && IsOverrideCopy(*current)) Engine::Object::Destroy(current);
    collider.SetSharedMaterial(RememberedOriginal(id).Get());
}

void PhysicMaterialOverrides::ForceUpdate(PhysicMaterialOverrider& overrider) {
    auto setIt = OverrideTables().overriderColliders.find(&overrider);
    if (setIt == OverrideTables().overriderColliders.end()) return;
    // A snapshot: an overrider may register or leave while it is asked.
    std::vector<Handle<Collider>>* colliders = nullptr;
    // scoped has to outlive the loop below, as the list returns to the pool with it.
    const auto scoped = ListPool<Handle<Collider>>::Get(colliders);
    for (const auto& [id, collider] : setIt->second) colliders->push_back(collider);
    for (const Handle<Collider>& collider : *colliders)
        if (Collider* live = collider.Get()) UpdateCollider(*live);
}

// Starts from the original each time, so effects do not pile up: with an original friction of 0.6,
// one overrider setting 0.2 and a later one halving it, every recompute gives 0.1, not 0.05 the
// second time.
void PhysicMaterialOverrides::UpdateCollider(Collider& collider) {
    const int32_t id = collider.GetInstanceID();
    auto listIt = OverrideTables().overriddenColliders.find(id);
    if (listIt == OverrideTables().overriddenColliders.end()) return;

    PhysicMaterial* copy = collider.sharedMaterial();
    // A collider without a material gets a copy of the shared default, one with its own material a
    // copy of that, and an existing copy is reused.
    if (copy == nullptr)
        copy = MakeCopy(collider, *DefaultPhysicMaterial());
    else if (!IsOverrideCopy(*copy))
        copy = MakeCopy(collider, *copy);

    const PhysicMaterial& original = *RememberedOriginal(id);
    float dynamicFriction = original.dynamicFriction();
    float staticFriction = original.staticFriction();
    float bounciness = original.bounciness();
    Engine::PhysicMaterialCombine frictionCombine = original.frictionCombine();
    Engine::PhysicMaterialCombine bounceCombine = original.bounceCombine();

    const std::vector<OverriderPriority>& list = listIt->second;
    // Goes by index because an overrider may register another one during its call, and a growing
    // vector would invalidate iterators.
    for (std::size_t i = 0; i < list.size(); ++i) {
        PhysicMaterialOverrider& overrider = *list[i].Overrider;
        overrider.ModifyDynamicFriction(collider, dynamicFriction);
        overrider.ModifyStaticFriction(collider, staticFriction);
        overrider.ModifyBounciness(collider, bounciness);
        overrider.OverrideFrictionCombine(collider, frictionCombine);
        overrider.OverrideBounceCombine(collider, bounceCombine);
    }

    copy->SetDynamicFriction(dynamicFriction);
    copy->SetStaticFriction(staticFriction);
    copy->SetBounciness(bounciness);
    copy->SetFrictionCombine(frictionCombine);
    copy->SetBounceCombine(bounceCombine);
}

} // namespace Verrin::Common
