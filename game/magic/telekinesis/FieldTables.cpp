/*
 * Describes the telekinesis components to the engine's field tables, one table per component under
 * a fixed name. Each table pairs field names with member pointers, and a closing Register call
 * hands it over. Everything happens in one callback under a single key, so the tables are
 * registered together.
 */
#include "game/magic/telekinesis/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/magic/telekinesis/MagicParticleTelekinesis.h"
#include "game/magic/telekinesis/TelekinesisForceApplier.h"
#include "game/magic/telekinesis/TelekinesisForceGrab.h"
#include "game/magic/telekinesis/TelekinesisGrabHandler.h"
#include "game/magic/telekinesis/TelekinesisHoverDurationManager.h"
#include "game/magic/telekinesis/TelekinesisHoverManager.h"
#include "game/magic/telekinesis/TelekinesisParticleEffect.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

// Goes through RegisterOnce with its own key, so it may be called from several places. The member
// pointers are formed inside this function, so a class whose listed fields are not public has to
// grant it access.
void RegisterTelekinesisFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Telekinesis", [] {
        // No fields are listed here, yet the component still gets a table under its name.
        Engine::FieldTableBuilder<MagicParticleTelekinesis>("WildWeave.MagicParticleTelekinesis", "WildWeave").CopyFromFields()
            .Register();
        using A = TelekinesisForceApplier;
        // Name and member are written separately and the compiler doesn't check that they agree.
        // Renaming a member leaves the quoted name as it was, and a field added to the class is
        // absent from the table until it is listed here.
        Engine::FieldTableBuilder<A>("WildWeave.TelekinesisForceApplier", "WildWeave")
            .Field("_movementSpeedCurve", &A::_movementSpeedCurve)
            .Field("_minVelocityToFling", &A::_minVelocityToFling)
            .Field("_audioAssetFling", &A::_audioAssetFling)
            .Register();
        using F = TelekinesisForceGrab;
        Engine::FieldTableBuilder<F>("WildWeave.TelekinesisForceGrab", "WildWeave")
            .Field("_force", &F::_force)
            .Field("_collectionOfForceGrabSounds", &F::_collectionOfForceGrabSounds)
            .Register();
        using G = TelekinesisGrabHandler;
        Engine::FieldTableBuilder<G>("WildWeave.TelekinesisGrabHandler", "WildWeave")
            .Field("_maxAngleDifferenceBetweenHandAndShoulder", &G::_maxAngleDifferenceBetweenHandAndShoulder)
            .Field("_coneCastDistance", &G::_coneCastDistance)
            .Field("_coneCastAngle", &G::_coneCastAngle)
            .Field("_coneCastLayerMask", &G::_coneCastLayerMask)
            .Register();
        Engine::FieldTableBuilder<TelekinesisHoverDurationManager>("WildWeave.TelekinesisHoverDurationManager", "WildWeave")
            .CopyFromFields()
            .Register();
        using H = TelekinesisHoverManager;
        // The one table here that both lists fields and calls CopyFromFields; the others do one or
        // the other.
        Engine::FieldTableBuilder<H>("WildWeave.TelekinesisHoverManager", "WildWeave")
            .Field("_telekinesisEffect", &H::_telekinesisEffect)
            .Field("_defaultDischargeDuration", &H::_defaultDischargeDuration)
            .Field("_defaultChargeDuration", &H::_defaultChargeDuration)
            .Field("_particleFadeOutDuration", &H::_particleFadeOutDuration)
            .CopyFromFields()
            .Register();
        using P = TelekinesisParticleEffect;
        // The effect's references to its particle system and renderer are listed next to its plain
        // settings, so they belong to the table too.
        Engine::FieldTableBuilder<P>("WildWeave.TelekinesisParticleEffect", "WildWeave")
            .Field("_particleSystem", &P::_particleSystem)
            .Field("_particleSystemRenderer", &P::_particleSystemRenderer)
            .Field("_boundsSizeRange", &P::_boundsSizeRange)
            .Field("_particleCountForBoundsSize", &P::_particleCountForBoundsSize)
            .Field("_sizeMultiplierRange", &P::_sizeMultiplierRange)
            .Field("_grabbedColor", &P::_grabbedColor)
            .Register();
    });
}

} // namespace WildWeave
