/*
 * Tells the scene and template loader which members of the two crystals are stored, and under
 * which names, in one guarded call that can be repeated.
 */
#include "game/dungeon/crystals/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/crystals/HealthCrystal.h"
#include "game/dungeon/crystals/MagicBoosterCrystal.h"
#include "packages/common/assets/PrefabCodec.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

void RegisterCrystalFieldTables() {
    // The key stands for both tables together, so a table added inside this block shares their
    // guard.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.TESSERA.Prototypes", [] {
        using Engine::FieldTableBuilder;
        using H = HealthCrystal;
        // Each string is the key in stored data and has to stay when a member is renamed. The used
        // flag and the subscribed entity are run-time state and are left out.
        FieldTableBuilder<H>("Verrin.WildWeave.TESSERA.Prototypes.HealthCrystal", "Verrin.WildWeave.TESSERA.Prototypes")
            .Field("_light", &H::_light)
            .Field("_healingAudio", &H::_healingAudio)
            .Field("_healingParticles", &H::_healingParticles)
            .Field("_fadedColor", &H::_fadedColor)
            .Field("_unFadedColor", &H::_unFadedColor)
            .Field("_healingAmount", &H::_healingAmount)
            .Field("_spiritParticleCount", &H::_spiritParticleCount)
            .Field("_useEvent", &H::_useEvent)
            .Field("_spawnEvent", &H::_spawnEvent)
            .Register();
        using M = MagicBoosterCrystal;
        // Listing reactivate as a method makes it reachable by name, so a stored event can call
        // it.
        FieldTableBuilder<M>("Verrin.WildWeave.TESSERA.Prototypes.MagicBoosterCrystal", "Verrin.WildWeave.TESSERA.Prototypes")
            .Field("boosterEffectWildWeaveSettings", &M::boosterEffectWildWeaveSettings)
            .Field("_Gravity", &M::_Gravity)
            .Field("_particleSystem", &M::_particleSystem)
            .Field("_layerMaskToTrigger", &M::_layerMaskToTrigger)
            .Field("_isPredefined", &M::_isPredefined)
            .Field("_PRE_MagicalTrailToHand", &M::_PRE_MagicalTrailToHand)
            .Method("reactivate", &M::reactivate)
            .Register();
    });
}

} // namespace Verrin::WildWeave::TESSERA::Prototypes
