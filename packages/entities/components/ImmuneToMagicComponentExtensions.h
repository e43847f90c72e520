#pragma once
// Asking whether an entity ignores kinds of magic, and keyed immunity requests. Each requester (any
// object, by identity) sets its own immunities; while requests exist the entity's ImmuneToMagicComponent
// is the OR of all of them. The immunities the entity had before the first request are kept aside and
// come back when the last request is cleared; an entity that had none loses the component again.
//
//   ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(golem, this, MagicImmunities::Locomotion);
//   ...
//   ImmuneToMagicComponentExtensions::WantToClearMagicImmunities(golem, this);
//
// Main thread only.
#include "packages/entities/core/Entity.h"
#include "packages/entities/components/ImmuneToMagicComponent.h"
#include "packages/entities/components/MagicImmunities.h"
#include "packages/entities/core/ObjectKey.h"

namespace Verrin::Entities::Components {

struct ImmuneToMagicComponentExtensions {
    ImmuneToMagicComponentExtensions() = delete;

    // The immunities from before the first request.
    struct OriginalImmuneToMagicComponent {
        MagicImmunities Immunities = MagicImmunities::None;
    };

    // False for None and without an enabled ImmuneToMagicComponent; else whether every asked bit is set.
    static bool IsImmuneToMagicAll(Entity entity, MagicImmunities magicImmunities = MagicImmunities::Everything);
    // False for None and without an enabled ImmuneToMagicComponent; else whether any asked bit is set.
    static bool IsImmuneToMagicAny(Entity entity, MagicImmunities magicImmunities = MagicImmunities::Everything);

    // Replaces the key's request. NullEntityException for the Null entity; ArgumentNullException for a
    // null key.
    static void WantToSetMagicImmunities(Entity entity, const ObjectKey& key, MagicImmunities magicImmunities);
    // Drops the key's request; nothing when it has none.
    static void WantToClearMagicImmunities(Entity entity, const ObjectKey& key);
};

} // namespace Verrin::Entities::Components
