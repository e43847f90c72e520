/*
 * Describes the stored fields of the three shield components to the engine's field tables, tying
 * each quoted field name to a member or to a getter and setter pair.
 */
#include "game/magic/shield/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/magic/shield/WildWeaveShield.h"
#include "game/magic/shield/WildWeaveShieldHit.h"
#include "game/magic/shield/WildWeaveSpectralShield.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterShieldFieldTables() {
    // The key makes repeated calls harmless: the tables are built once.
    Engine::FieldTables::RegisterOnce("WildWeave.Shield", [] {
        using S = WildWeaveShield;
        // Of the three tables, this one alone also asks for copying through its fields.
        Engine::FieldTableBuilder<S>("WildWeave.WildWeaveShield", "WildWeave")
            .Field("_settings", &S::_settings)
            .Field("_gesture", &S::_gesture)
            .CopyFromFields()
            .Register();
        using H = WildWeaveShieldHit;
        // The collider is read out of its handle as a plain pointer and written back through
        // SetCollider; the other fields are bound directly to their members.
        Engine::FieldTableBuilder<H>("WildWeave.WildWeaveShieldHit", "WildWeave")
            .Field("_collider", [](const H& hit) { return hit._collider.Get(); }, &H::SetCollider)
            .Field("_damageAmount", &H::_damageAmount)
            .Field("_forceAmount", &H::_forceAmount)
            .Field("_hitCooldown", &H::_hitCooldown)
            .Field("_maxForce", &H::_maxForce)
            .Field("_damageRange", &H::_damageRange)
            .Field("_hitAudioRange", &H::_hitAudioRange)
            .Field("_startColor", &H::_startColor)
            .Field("_settings", &H::_settings)
            .Register();
        using P = WildWeaveSpectralShield;
        // The shield hit follows the same getter and setter pattern, here through SetShieldHit.
        Engine::FieldTableBuilder<P>("WildWeave.WildWeaveSpectralShield", "WildWeave")
            .Field("_settings", &P::_settings)
            .Field("_startParticles", &P::_startParticles)
            .Field("_shieldHit", [](const P& shield) { return shield._shieldHit.Get(); }, &P::SetShieldHit)
            .Register();
    });
}

} // namespace WildWeave
