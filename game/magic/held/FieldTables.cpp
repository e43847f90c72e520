/*
 * Tells scene and template files which private members of the held magic's components are stored,
 * and under which names. One guarded call does it all: the particle effectors' tables go first,
 * then the cast interface if it is not registered yet, then one builder chain per component, each
 * ended by Register.
 */
#include "game/magic/held/FieldTables.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/RefCodec.h"
#include "game/magic/held/EnergyCastingEffect.h"
#include "game/magic/held/EnergyCastingInstaller.h"
#include "game/magic/held/HandEnergyCastingEffect.h"
#include "game/magic/held/IWildWeaveEffectCast.h"
#include "game/magic/held/InstantiateWWPrefabsOnHands.h"
#include "game/magic/held/WildWeaveAirDrawing.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/held/WildWeaveInstaller.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/particle-effectors/FieldTables.h"

namespace WildWeave {

// EnergyCastingEffect and EnergyCastingInstaller make this function a friend, which is what lets
// it name their private members. The lambda shares that access as part of the function's body; a
// table moved to a separate helper would need a friend line of its own.
void RegisterHeldMagicFieldTables() {
    // New tables belong inside this lambda: anything placed outside it would run again on each
    // call.
    Engine::FieldTables::RegisterOnce("WildWeave.HeldMagic", [] {
        using Engine::FieldTableBuilder;
        // HandEnergyCastingEffect refers to an effector type of that package, so its tables are
        // brought in here and callers need not know about the dependency.
        Verrin::ParticleEffectors::RegisterParticleEffectorsFieldTables();
        // The default cast is named through this interface: the held magic sits below the cast.
        if (!Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<IWildWeaveEffectCast>()))
            Engine::TypeBuilder<IWildWeaveEffectCast>("WildWeave.IWildWeaveEffectCast", "WildWeave").Interface().Register();

        // The strings are the names used in the files, separate from the C++ members they match. A
        // member can be renamed freely, but changing a string cuts the link to what is already
        // saved, so mixed spellings such as _SettingsSO and _castDelay have to stay.
        FieldTableBuilder<WildWeaveBehavior>("WildWeave.WildWeaveBehavior", "WildWeave")
            .Field("_regenerationLight", &WildWeaveBehavior::_regenerationLight)
            .Field("_mainParticleSystem", &WildWeaveBehavior::_mainParticleSystem)
            .Field("_boosterEffectParticles", &WildWeaveBehavior::_boosterEffectParticles)
            .Field("_SettingsSO", &WildWeaveBehavior::_SettingsSO)
            .Field("_handEnergyR", &WildWeaveBehavior::_handEnergyR)
            .Field("_handEnergyL", &WildWeaveBehavior::_handEnergyL)
            .Field("_audioAssetRegen", &WildWeaveBehavior::_audioAssetRegen)
            .Field("_castDelay", &WildWeaveBehavior::_castDelay)
            .Field("_MouthParticleCounter", &WildWeaveBehavior::_MouthParticleCounter)
            .Field("_audioEatParticle", &WildWeaveBehavior::_audioEatParticle)
            .Field("_effectCast", &WildWeaveBehavior::_effectCast)
            .Field("_gatherMagicBehaviorGraph", &WildWeaveBehavior::_gatherMagicBehaviorGraph)
            .Register();

        FieldTableBuilder<WildWeaveInstaller>("WildWeave.WildWeaveInstaller", "WildWeave")
            .Field("_wildWeaveBehavior", &WildWeaveInstaller::_wildWeaveBehavior)
            .Register();

        // The hand is stored by name, so the enum's numbers may change without touching files.
        // Just these two names are known here; HandEnergyCastingEffect::Update takes the right
        // hand for whatever is not LeftHand.
        const auto hands = Engine::Codecs::Enum<Verrin::Input::InputSource>(
            {{"LeftHand", Verrin::Input::InputSource::LeftHand}, {"RightHand", Verrin::Input::InputSource::RightHand}});
        // References and tuning are listed, while the flick state, its timer, the last position
        // and the measured velocities are not, as they belong to the running game. The initial
        // effector radius is also absent, since Start reads it from the effector.
        FieldTableBuilder<HandEnergyCastingEffect>("WildWeave.HandEnergyCastingEffect", "WildWeave")
            .Field("_handType", &HandEnergyCastingEffect::_handType, hands)
            .Field("_ParticleCounter", &HandEnergyCastingEffect::_ParticleCounter)
            .Field("_mainHandEffector", &HandEnergyCastingEffect::_mainHandEffector)
            .Field("_audioSourceVolumeModulator", &HandEnergyCastingEffect::_audioSourceVolumeModulator)
            .Field("_audioSourceAddonHandsOnlyVolumeModulator", &HandEnergyCastingEffect::_audioSourceAddonHandsOnlyVolumeModulator)
            .Field("_audioSourceAddon", &HandEnergyCastingEffect::_audioSourceAddon)
            .Field("_audioVolumeAddonHandsOnlyMin", &HandEnergyCastingEffect::_audioVolumeAddonHandsOnlyMin)
            .Field("_audioVolumeAddonMax", &HandEnergyCastingEffect::_audioVolumeAddonMax)
            .Field("_audioSourceConductor", &HandEnergyCastingEffect::_audioSourceConductor)
            .Field("_deltaTimeDamper", &HandEnergyCastingEffect::_deltaTimeDamper)
            .Field("_minVelocity", &HandEnergyCastingEffect::_minVelocity)
            .Field("_maxTimeSinceVelocityReached", &HandEnergyCastingEffect::_maxTimeSinceVelocityReached)
            .Field("_maxVelocityAfterCast", &HandEnergyCastingEffect::_maxVelocityAfterCast)
            .Field("_cooldownTime", &HandEnergyCastingEffect::_cooldownTime)
            .Field("_eatingCooldownMax", &HandEnergyCastingEffect::_eatingCooldownMax)
            .Register();

        // _userInfo has no entry because InjectMembers fills it.
        FieldTableBuilder<EnergyCastingEffect>("WildWeave.EnergyCastingEffect", "WildWeave")
            .Field("_leftHandEffect", &EnergyCastingEffect::_leftHandEffect)
            .Field("_rightHandEffect", &EnergyCastingEffect::_rightHandEffect)
            .Field("_lerpSpeedOfEffect", &EnergyCastingEffect::_lerpSpeedOfEffect)
            .Register();
        // If this reference is left empty, InstallBindings throws.
        FieldTableBuilder<EnergyCastingInstaller>("WildWeave.EnergyCastingInstaller", "WildWeave")
            .Field("_energyCastingEffect", &EnergyCastingInstaller::_energyCastingEffect)
            .Register();

        FieldTableBuilder<WildWeaveAirDrawing>("WildWeave.WildWeaveAirDrawing", "WildWeave")
            .Field("_AirDrawingPrefab", &WildWeaveAirDrawing::_AirDrawingPrefab)
            .CopyFromFields()
            .Register();
        FieldTableBuilder<InstantiateWWPrefabsOnHands>("WildWeave.InstantiateWWPrefabsOnHands", "WildWeave")
            .Field("_WWSpecificPrefab", &InstantiateWWPrefabsOnHands::_WWSpecificPrefab)
            .Field("_desktopWWSpecificPrefab", &InstantiateWWPrefabsOnHands::_desktopWWSpecificPrefab)
            .CopyFromFields()
            .Register();
    });
}

} // namespace WildWeave
