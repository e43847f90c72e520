/*
 * Describes the grenade components to the scene and template loader by pairing each stored field's
 * name with its member. One guarded call registers all the tables, the shared grenade base first
 * and then the kinds that build on it, followed by the pins, break-up and despawn components. It
 * ends with the entity component types that EffectComponentGrenade can create by name, which need
 * more than a table. Members that are injected or found at run time are left out.
 */
#include "game/explosive/grenade/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/explosive/grenade/DeconstructOnDeath.h"
#include "game/explosive/grenade/EffectComponentGrenade.h"
#include "game/explosive/grenade/Grenade.h"
#include "game/explosive/grenade/GrenadePin.h"
#include "game/explosive/grenade/HolyGrenade.h"
#include "game/explosive/grenade/NormalGrenade.h"
#include "game/explosive/grenade/ScaleDownAfterDelay.h"
#include "game/explosive/grenade/StartDespawnObjectsOnDeath.h"
#include "game/explosive/grenade/StickyGrenade.h"
#include "game/explosive/grenade/StickyGrenadeMaterialBlink.h"
#include "game/explosive/grenade/VelocityAudioGrenadePin.h"
#include "game/magic/effects/MagicEffectComponents.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/common/types/TypeReferenceCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace WildWeave {

namespace {
// An entity component an effect grenade can name: its type by name, made by the table's factory, boxed.
template <class T>
void RegisterEffectComponentType(const char* fullName) {
    // A type that already has a table keeps it; one is built here only when the lookup finds none.
    // No fields are listed, so the instances made from this table carry the type's defaults.
    if (Engine::FieldTables::Find<T>() == nullptr) Engine::FieldTableBuilder<T>(fullName, "WildWeave").Register();
    // EffectComponentGrenade::Explode looks up this boxer as well as the table. With either one
    // missing it logs an error and adds nothing.
    Verrin::Entities::BoxedValueTypes::Register<T>();
    Verrin::Entities::Components::EntityComponentsRegistry<T>::RegisterType();
}
} // namespace

void RegisterGrenadeFieldTables() {
    // The name is the key of the guard: another registration using the same one would be taken for
    // this one and skipped, so it must stay unique.
    Engine::FieldTables::RegisterOnce("WildWeave.Grenades", [] {
        // Registered ahead of the four kinds that name it as their base. The strings are the keys
        // used in stored files, so renaming one cuts existing data off from its member, even if
        // the member's own name stays.
        Engine::FieldTableBuilder<Grenade>("WildWeave.Grenade", "WildWeave")
            .Field("_pinCollider", &Grenade::_pinCollider)
            .Field("_tickSound", &Grenade::_tickSound)
            .Field("_startTickOnStart", &Grenade::_startTickOnStart)
            .Field("_objectsToUnParent", &Grenade::_objectsToUnParent)
            .Field("_startColor", &Grenade::_startColor)
            .Register();
        // Base links the five grenade fields above to the three listed here, so a field added to
        // Grenade is added once, in its own table, and not in each kind.
        Engine::FieldTableBuilder<NormalGrenade>("WildWeave.NormalGrenade", "WildWeave")
            .Base<Grenade>()
            .Field("_grenadeRenderer", &NormalGrenade::_grenadeRenderer)
            .Field("_liquidFlowSpeedRange", &NormalGrenade::_liquidFlowSpeedRange)
            .Field("_resetShaderTime", &NormalGrenade::_resetShaderTime)
            .Register();
        // _componentToAdd is stored as a type reference. Naming a type is not enough for the
        // grenade to use it: the type also needs the registration at the end of this function.
        Engine::FieldTableBuilder<EffectComponentGrenade>("WildWeave.EffectComponentGrenade", "WildWeave")
            .Base<Grenade>()
            .Field("_effectExplosionRadius", &EffectComponentGrenade::_effectExplosionRadius)
            .Field("_componentToAdd", &EffectComponentGrenade::_componentToAdd)
            .Register();
        Engine::FieldTableBuilder<StickyGrenade>("WildWeave.StickyGrenade", "WildWeave")
            .Base<Grenade>()
            .Field("_stickyGrenadeActivationSound", &StickyGrenade::_stickyGrenadeActivationSound)
            .Field("_stickyGrenadeSafetyTimerSound", &StickyGrenade::_stickyGrenadeSafetyTimerSound)
            .Field("_stickSound", &StickyGrenade::_stickSound)
            .Field("_blinkTimeBetween", &StickyGrenade::_blinkTimeBetween)
            .Field("_layersThatBlockRaycast", &StickyGrenade::_layersThatBlockRaycast)
            .Field("_safetyTimer", &StickyGrenade::_safetyTimer)
            .Field("_materialBlink", &StickyGrenade::_materialBlink)
            .Register();
        using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::HolyGrenade;
        using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::StickyGrenadeMaterialBlink;
        // The stored type name spells out the full namespace, unlike the shorter names above, and
        // has to match the files exactly. Moving the class to another namespace in code does not
        // require changing this string.
        Engine::FieldTableBuilder<HolyGrenade>(
            "Verrin.WildWeave.TESSERA.Rodivezer.Archetypes.Observer_Prison.Props.Grenade.HolyGrenade", "WildWeave")
            .Base<Grenade>()
            .Field("_stickyGrenadeMaterialBlink", &HolyGrenade::_stickyGrenadeMaterialBlink)
            .Field("_effectExplosionRadius", &HolyGrenade::_effectExplosionRadius)
            .Field("_effectDuration", &HolyGrenade::_effectDuration)
            .Register();
        using B = StickyGrenadeMaterialBlink;
        // A component in its own right with no grenade base; the sticky and holy grenades each
        // have a field for one.
        Engine::FieldTableBuilder<B>(
            "Verrin.WildWeave.TESSERA.Rodivezer.Archetypes.Observer_Prison.Props.Grenade.StickyGrenadeMaterialBlink",
            "WildWeave")
            .Field("_isSkinnedMeshRenderer", &B::_isSkinnedMeshRenderer)
            .Field("_colorPropertyName", &B::_colorPropertyName)
            .Field("_blinkColor", &B::_blinkColor)
            .Register();
        Engine::FieldTableBuilder<GrenadePin>("WildWeave.GrenadePin", "WildWeave")
            .Field("_grenade", &GrenadePin::_grenade)
            .Field("_distanceToPull", &GrenadePin::_distanceToPull)
            .Field("_pinPos", &GrenadePin::_pinPos)
            .Field("_grenadeTransform", &GrenadePin::_grenadeTransform)
            .Field("_reversedPinPull", &GrenadePin::_reversedPinPull)
            .Field("_pullPinSound", &GrenadePin::_pullPinSound)
            .Field("_pinShootDirectionTransform", &GrenadePin::_pinShootDirectionTransform)
            .Register();
        // The enum goes through an explicit list of names and values, so stored data does not
        // depend on the order of the enumerators. A new enumerator needs its own pair here before
        // files can use it.
        Engine::FieldTableBuilder<VelocityAudioGrenadePin>("WildWeave.VelocityAudioGrenadePin", "WildWeave")
            .Field("_audioMovement", &VelocityAudioGrenadePin::_audioMovement,
                   Engine::Codecs::Enum<TypeOfAudioMovement>(
                       {{"Velocity", TypeOfAudioMovement::Velocity}, {"Distance", TypeOfAudioMovement::Distance}}))
            .Register();
        // Only the editor data is listed. The despawner arrives by injection, the entity is found
        // by Run, and _hasRagdolled is run-time state that starts false.
        Engine::FieldTableBuilder<DeconstructOnDeath>("WildWeave.DeconstructOnDeath", "WildWeave")
            .Field("_parts", &DeconstructOnDeath::_parts)
            .Field("_wholePart", &DeconstructOnDeath::_wholePart)
            .Register();
        Engine::FieldTableBuilder<StartDespawnObjectsOnDeath>("WildWeave.StartDespawnObjectsOnDeath", "WildWeave")
            .Field("_delay", &StartDespawnObjectsOnDeath::_delay)
            .Field("_easeDuration", &StartDespawnObjectsOnDeath::_easeDuration)
            .Field("_gameObjectsToDespawn", &StartDespawnObjectsOnDeath::_gameObjectsToDespawn)
            .Register();
        Engine::FieldTableBuilder<ScaleDownAfterDelay>("WildWeave.ScaleDownAfterDelay", "WildWeave")
            .Field("_delayTime", &ScaleDownAfterDelay::_delayTime)
            .Field("_scaleSpeedFactor", &ScaleDownAfterDelay::_scaleSpeedFactor)
            .Register();
        // Each further component that effect grenades should be able to add needs a line like this
        // one, with the name that _componentToAdd uses in the files.
        RegisterEffectComponentType<ButterflyDisintegrateComponent>("WildWeave.ButterflyDisintegrateComponent");
    });
}

} // namespace WildWeave
