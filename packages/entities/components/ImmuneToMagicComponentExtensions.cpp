/*
 * Folds keyed immunity requests into the single ImmuneToMagicComponent that the two queries read.
 * The requests live in a MultiComponent on the same entity; setting or dropping one recomputes the
 * union and overwrites the component, so a value written directly while requests exist is lost at
 * the next change. A second component type holds the earlier value for the last clear to restore.
 */
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"

#include "engine/base/Exceptions.h"
#include "engine/core/MainThread.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/EntityExceptions.h"
#include "packages/entities/components/MultiComponent.h"
#include "packages/entities/components/MultiComponentExtensions.h"

namespace Verrin::Entities::Components {

namespace {

using Requests = MultiComponent<ObjectKey, ImmuneToMagicComponent>;
using Original = ImmuneToMagicComponentExtensions::OriginalImmuneToMagicComponent;

// Rebuilt from all requests because two keys may hold the same bit: with 8 and 24 the union is 24,
// and dropping the 24 must still leave 8.
MagicImmunities Combined(const Requests& requests) {
    MagicImmunities combined = MagicImmunities::None;
    for (const ImmuneToMagicComponent& request : requests) combined |= request.Immunities;
    return combined;
}

} // namespace

bool ImmuneToMagicComponentExtensions::IsImmuneToMagicAll(Entity entity, MagicImmunities magicImmunities) {
    WW_ASSERT_MAIN_THREAD("ImmuneToMagicComponentExtensions::IsImmuneToMagicAll");
    // An empty mask would otherwise pass the comparison below, since 0 equals 0.
    if (magicImmunities == MagicImmunities::None) return false;
    ImmuneToMagicComponent component;
    if (!entity.TryGet(component)) return false;
    return (component.Immunities & magicImmunities) == magicImmunities;
}

// One shared bit is enough: immunities 8 asked for 24 give 8, so true here but false from
// IsImmuneToMagicAll.
bool ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(Entity entity, MagicImmunities magicImmunities) {
    WW_ASSERT_MAIN_THREAD("ImmuneToMagicComponentExtensions::IsImmuneToMagicAny");
    if (magicImmunities == MagicImmunities::None) return false;
    ImmuneToMagicComponent component;
    if (!entity.TryGet(component)) return false;
    return (component.Immunities & magicImmunities) != MagicImmunities::None;
}

void ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(Entity entity, const ObjectKey& key,
                                                                MagicImmunities magicImmunities) {
    WW_ASSERT_MAIN_THREAD("ImmuneToMagicComponentExtensions::WantToSetMagicImmunities");
    if (entity.IsNull()) throw NullEntityException("Cannot get or add component on a null entity.");
    // Checked before anything is kept aside, so that a refused request changes nothing.
    if (key.IsNull()) throw Engine::ArgumentNullException("key");
    bool exists = false;
    const Requests& before = entity.TryGetByRef<Requests>(exists, true);
    // Only the first request saves the value; later the component already holds the union, which
    // would come back as the original.
    if (!exists || before.Count() == 0) {
        ImmuneToMagicComponent current;
        if (entity.TryGet(current)) entity.Set(Original{current.Immunities});
    }
    entity.AddOrReplace(key, ImmuneToMagicComponent(magicImmunities));
    const Requests& now = entity.TryGetByRef<Requests>(exists, true);
    entity.Set(ImmuneToMagicComponent(exists ? Combined(now) : magicImmunities));
}

void ImmuneToMagicComponentExtensions::WantToClearMagicImmunities(Entity entity, const ObjectKey& key) {
    WW_ASSERT_MAIN_THREAD("ImmuneToMagicComponentExtensions::WantToClearMagicImmunities");
    // Without this exit a key that has no request could fall through to the end and strip a
    // component that was set directly.
    if (!entity.Has<ImmuneToMagicComponent>(key)) return;
    entity.Remove<ImmuneToMagicComponent>(key);
    bool exists = false;
    const Requests& remaining = entity.TryGetByRef<Requests>(exists, true);
    if (exists && remaining.Count() > 0) {
        entity.Set(ImmuneToMagicComponent(Combined(remaining)));
        return;
    }
    Original original;
    if (entity.TryGet(original)) {
        entity.Set(ImmuneToMagicComponent(original.Immunities));
        // Dropped so that a later round of requests cannot bring this value back.
        entity.Remove<Original>();
    } else {
        entity.Remove<ImmuneToMagicComponent>();
    }
}

} // namespace Verrin::Entities::Components
