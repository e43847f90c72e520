/*
 * Ties stored names to member pointers for two plain structs and two components, all inside one
 * callback that RegisterOnce runs under a single key. The structs are registered first, and the
 * component tables then refer to them through struct codecs. Since the names are string literals,
 * renaming a C++ member leaves the stored name as it was.
 */
#include "game/courtyard/breakables/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/breakables/BreakableObject.h"
#include "game/courtyard/breakables/FracturableObject.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/modifiable/OverridePropertyCodec.h"

namespace WildWeave {

void RegisterBreakablesFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Breakables", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<ExplosiveSettings>("WildWeave.ExplosiveSettings", "WildWeave")
            .Field("ExplosionForce", &ExplosiveSettings::ExplosionForce)
            .Field("BrokenPartForceModifier", &ExplosiveSettings::BrokenPartForceModifier)
            .Field("ExplosionRadius", &ExplosiveSettings::ExplosionRadius)
            .Field("ExplosionDamageAmount", &ExplosiveSettings::ExplosionDamageAmount)
            .Register();
        // These are the authored values of one part. The outcome of a ShouldBreak draw has no
        // field here, as FracturableObject draws afresh in Start.
        FieldTableBuilder<BreakawayObject>("WildWeave.BreakawayObject", "WildWeave")
            .Field("WholeObject", &BreakawayObject::WholeObject)
            .Field("ExtraObjectsToDisable", &BreakawayObject::ExtraObjectsToDisable)
            .Field("BrokenObjects", &BreakawayObject::BrokenObjects)
            .Field("ChanceToBreak", &BreakawayObject::ChanceToBreak)
            .Field("MinHealthForBreak", &BreakawayObject::MinHealthForBreak)
            .Register();
        using B = BreakableObject;
        // The explosive settings sit inside an override wrapper, so their codec is built by hand
        // around the struct codec.
        FieldTableBuilder<B>("WildWeave.BreakableObject", "WildWeave")
            .Field("_velocityMultiplier", &B::_velocityMultiplier)
            .Field("_effectPrefab", &B::_effectPrefab)
            .Field("_breakableSoundAsset", &B::_breakableSoundAsset)
            .Field("_brokenParts", &B::_brokenParts)
            .Field("_explosiveSettings", &B::_explosiveSettings,
                   Verrin::Common::OverridePropertyCodec<ExplosiveSettings>(Engine::Codecs::Struct<ExplosiveSettings>()))
            .Method("Break", &B::Break)
            .Register();
        using F = FracturableObject;
        // IsActive is stored through its getter and setter because _isActive is private. The
        // remaining parts, the entity and the rigid body are left out: Start and Run work them out
        // again.
        FieldTableBuilder<F>("WildWeave.FracturableObject", "WildWeave")
            .Field("_velocityMultiplier", &F::_velocityMultiplier)
            .Field("_effectPrefab", &F::_effectPrefab)
            .Field("_breakableSoundAsset", &F::_breakableSoundAsset)
            .Field("_breakawayObjects", &F::_breakawayObjects, Engine::Codecs::List(Engine::Codecs::Struct<BreakawayObject>()))
            .Field("IsActive", &F::IsActive, &F::SetIsActive)
            .Method("SetIsActive", &F::SetIsActive)
            .Register();
    });
}

} // namespace WildWeave
