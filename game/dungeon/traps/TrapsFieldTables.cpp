/*
 * Describes the traps and the spike to the field table system, binding each stored name to a
 * member or to a getter and setter pair. The spawning package's tables are registered first, then
 * the trap base, its four variants and the spike inside one guarded block.
 */
#include "game/dungeon/traps/TrapsFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/traps/IceSpikeTrap.h"
#include "game/dungeon/traps/IceSpikeTrapMachineGun.h"
#include "game/dungeon/traps/IceSpikeTrapRepeater.h"
#include "game/dungeon/traps/IceSpikeTrapShape.h"
#include "game/dungeon/traps/IceSpikeTrapWall.h"
#include "game/dungeon/traps/Projectile.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/entities-spawning/FieldTables.h"

namespace WildWeave::Prototypes {

void RegisterIceSpikeTrapFieldTables() {
    Verrin::Entities::Spawning::RegisterEntitiesSpawningFieldTables();
    // The key identifies this block, so repeated calls do not build the tables again.
    Engine::FieldTables::RegisterOnce("WildWeave.Traps.IceSpikes", [] {
        using Engine::FieldTableBuilder;
        using T = ::WildWeave::Code::Prototypes::IceSpikeTrap;
        // The strings are the names used in stored data, so renaming a member leaves them alone.
        // trapTypeObject is stored as a key through its accessors, not as a pointer.
        FieldTableBuilder<T>("WildWeave.Code.Prototypes.IceSpikeTrap", "WildWeave")
            .Field("trapTypeObject", &T::TrapTypeObjectKey, &T::SetTrapTypeObjectKey)
            .Field("_indicationParticles", &T::_indicationParticles)
            .Field("_layerMaskToTrigger", &T::_layerMaskToTrigger)
            .Field("_layerMaskToNotHit", &T::_layerMaskToNotHit)
            .Field("_layerMastToHit", &T::_layerMastToHit)
            .Field("_symbolSign", &T::_symbolSign)
            .Field("_iceSpikePrefabs", &T::_iceSpikePrefabs)
            .Field("_triggerTrapAudio", &T::_triggerTrapAudio)
            .Field("_spawnPos", &T::_spawnPos)
            .Register();
        // The variants add no stored fields of their own and take the base's; the repeater's
        // counter is run-time state.
        FieldTableBuilder<IceSpikeTrapMachineGun>("WildWeave.Prototypes.IceSpikeTrapMachineGun", "WildWeave").Base<T>().Register();
        FieldTableBuilder<IceSpikeTrapRepeater>("WildWeave.Prototypes.IceSpikeTrapRepeater", "WildWeave").Base<T>().Register();
        FieldTableBuilder<IceSpikeTrapShape>("WildWeave.Prototypes.IceSpikeTrapShape", "WildWeave").Base<T>().Register();
        FieldTableBuilder<IceSpikeTrapWall>("WildWeave.Prototypes.IceSpikeTrapWall", "WildWeave").Base<T>().Register();
        using P = ::WildWeave::Code::Snippets::Projectile;
        // These are the same six fields that Projectile::CopyFields copies.
        FieldTableBuilder<P>("WildWeave.Code.Snippets.Projectile", "WildWeave")
            .Field("_collisionLayerMask", &P::_collisionLayerMask)
            .Field("_deathParticles", &P::_deathParticles)
            .Field("_model", &P::_model)
            .Field("_hitAudio", &P::_hitAudio)
            .Field("_formingAudio", &P::_formingAudio)
            .Field("_loopingAudioSource", &P::_loopingAudioSource)
            .Register();
    });
}

} // namespace WildWeave::Prototypes
