/*
 * Binds the stored names of the fuse box's and the fuse spark's editor data to their members, and
 * the names stored events may call to the fuse box's steps. Both tables are built in one
 * RegisterOnce callback, and each name must match the stored data letter for letter, or that value
 * or call no longer finds its member.
 */
#include "game/courtyard/fuse-box/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/fuse-box/ExplosiveFusebox.h"
#include "game/courtyard/fuse-box/FuseSparkBehaviour.h"

namespace WildWeave {

void RegisterFuseBoxFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard.FuseBox", [] {
        using F = ExplosiveFusebox;
        // DelayEnable and AddGrabbable lead to the forms that take a path, and
        // AddExplosiveForceToObjects to ShowBoosterCrystal, which needs no argument, so stored
        // calls never pass an object pointer.
        Engine::FieldTableBuilder<F>("WildWeave.ExplosiveFusebox", "WildWeave")
            .Field("_boosterCrystal", &F::_boosterCrystal)
            .Field("_ExplosionLight", &F::_ExplosionLight)
            .Field("_BoosterParticles", &F::_BoosterParticles)
            .Field("_renderers", &F::_renderers)
            .Field("_destroyedRenderer", &F::_destroyedRenderer)
            .Field("_doorRenderer", &F::_doorRenderer)
            .Field("boosterEffectWildWeaveSettings", &F::boosterEffectWildWeaveSettings)
            .Method("AddExplosiveForceToObjects", &F::ShowBoosterCrystal)
            .Method("DelayEnable", &F::DelayEnableAt)
            .Method("SetColorIntensityToNothing", &F::SetColorIntensityToNothing)
            .Method("AddGrabbable", &F::AddGrabbableAt)
            .Register();
        Engine::FieldTableBuilder<FuseSparkBehaviour>("WildWeave.FuseSparkBehaviour", "WildWeave")
            .Field("sparkSounds", &FuseSparkBehaviour::sparkSounds)
            .Register();
    });
}

} // namespace WildWeave
