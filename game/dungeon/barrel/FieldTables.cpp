/*
 * Tells the scene and template loader which members of the damage stage, the barrel and the impact
 * self-damage are stored, and under which names. All three tables are built in one guarded call,
 * so repeated calls add nothing.
 */
#include "game/dungeon/barrel/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/barrel/ExplosiveBarrel.h"
#include "game/dungeon/barrel/SelfDamageCollision.h"
#include "packages/common/assets/PrefabCodec.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel {

void RegisterExplosiveBarrelFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.TESSERA.Explosive_Barrel", [] {
        using Engine::FieldTableBuilder;
        // Serves both as the namespace given to each table and, with a dot added, as the prefix of
        // each full type name.
        constexpr const char* Space = "Verrin.WildWeave.TESSERA.Rodivezer.Archetypes.Observer_Prison.Props.Explosive_Barrel";
        const std::string prefix = std::string(Space) + ".";
        // The barrel's table nests this struct twice, singly in _brokenParts and as a list in
        // _damagedObjects.
        FieldTableBuilder<DamagedObject>(prefix + "DamagedObject", Space)
            .Field("DamagedGameObjects", &DamagedObject::DamagedGameObjects)
            .Register();
        using B = ExplosiveBarrel;
        // The strings are the keys used in stored data, so renaming a member must leave its string
        // alone. DamagedSwitch is listed as a method because the damage hook's stored event refers
        // to it by name.
        FieldTableBuilder<B>(prefix + "ExplosiveBarrel", Space)
            .Field("_explosionRadius", &B::_explosionRadius)
            .Field("_explosionDamageRadius", &B::_explosionDamageRadius)
            .Field("_explosionForce", &B::_explosionForce)
            .Field("_explosionDamageAmount", &B::_explosionDamageAmount)
            .Field("_brokenPartForceModifier", &B::_brokenPartForceModifier)
            .Field("_userDamageMultiplier", &B::_userDamageMultiplier)
            .Field("_effectPrefab", &B::_effectPrefab)
            .Field("_rendererOfMainObject", &B::_rendererOfMainObject)
            .Field("_explosionSoundAsset", &B::_explosionSoundAsset)
            .Field("_brokenParts", &B::_brokenParts, Engine::Codecs::Struct<DamagedObject>())
            .Field("_damagedObjects", &B::_damagedObjects, Engine::Codecs::List(Engine::Codecs::Struct<DamagedObject>()))
            .Field("_unDamagedObject", &B::_unDamagedObject)
            .Method("DamagedSwitch", &B::DamagedSwitch)
            .Register();
        using S = SelfDamageCollision;
        // The next allowed collision time is left out, since Awake computes it afresh.
        FieldTableBuilder<S>(prefix + "SelfDamageCollision", Space)
            .Field("_minVelocity", &S::_minVelocity)
            .Field("_damageMultiplier", &S::_damageMultiplier)
            .Field("_layersNotToRegister", &S::_layersNotToRegister)
            .Register();
    });
}

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel
