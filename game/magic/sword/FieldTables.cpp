/*
 * Binds stored field names to the members of the sword's components, so that scene and template
 * data can reach them by name. A single guarded registration covers four component types, each
 * with its own builder chain ending in Register. The strings are separate from the C++
 * identifiers, so renaming a member leaves stored data valid as long as its string stays the same.
 */
#include "game/magic/sword/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/magic/sword/WildWeaveSword.h"
#include "game/magic/sword/WildWeaveSwordDamage.h"
#include "game/magic/sword/WildWeaveSwordParticles.h"
#include "game/magic/sword/WildWeaveSwordSliceAudioAndHaptics.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

// WildWeaveSword and WildWeaveSwordDamage befriend this function, which is what lets it name their
// private members. Moving or renaming it means changing those declarations too.
void RegisterSwordFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Sword", [] {
        using S = WildWeaveSword;
        // The blade and the close effect go through a getter that unwraps the handle and the
        // class's setter; the rest bind straight to the member. The two haptics have no entry here
        // and reach a sword through SetHaptics or CopyFields.
        Engine::FieldTableBuilder<S>("WildWeave.WildWeaveSword", "WildWeave")
            .Field("_sword", [](const S& sword) { return sword._sword.Get(); }, &S::SetSword)
            .Field("_closeEffect", [](const S& sword) { return sword._closeEffect.Get(); }, &S::SetCloseEffect)
            .Field("_behaviorGraph", &S::_behaviorGraph)
            .Field("_swordActivate", &S::_swordActivate)
            .Field("_swordDeactivate", &S::_swordDeactivate)
            .Field("_swordSwingAudios", &S::_swordSwingAudios)
            .Field("_pitchChangeCurve", &S::_pitchChangeCurve)
            .Field("_volumeRange", &S::_volumeRange)
            .Field("_swingAudioCooldownTime", &S::_swingAudioCooldownTime)
            .Field("_handLastUsedCooldown", &S::_handLastUsedCooldown)
            .Register();
        using D = WildWeaveSwordDamage;
        Engine::FieldTableBuilder<D>("WildWeave.WildWeaveSwordDamage", "WildWeave")
            .Field("_sliceDecalDrawer", &D::_sliceDecalDrawer)
            .Field("_damageRange", &D::_damageRange)
            .Field("_velocityRange", &D::_velocityRange)
            .Field("_forceMultiplier", &D::_forceMultiplier)
            .Register();
        // No fields are stored for this type; only its name is registered.
        Engine::FieldTableBuilder<WildWeaveSwordParticles>("WildWeave.WildWeaveSwordParticles", "WildWeave").Register();
        using A = WildWeaveSwordSliceAudioAndHaptics;
        Engine::FieldTableBuilder<A>("WildWeave.WildWeaveSwordSliceAudioAndHaptics", "WildWeave")
            .Field("_swordDistance", &A::_swordDistance)
            .Field("_swordVelocityNeeded", &A::_swordVelocityNeeded)
            .Field("_swordAudioCooldown", &A::_swordAudioCooldown)
            .Field("_swordSliceAudios", &A::_swordSliceAudios)
            .Field("_swordSliceAudiosMagical", &A::_swordSliceAudiosMagical)
            .Field("_layersToCollide", &A::_layersToCollide)
            .Register();
    });
}

} // namespace WildWeave
