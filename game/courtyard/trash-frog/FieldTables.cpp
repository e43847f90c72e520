/*
 * Describes to the engine's field tables which members of the trash frog's components are stored,
 * and under which names. RegisterTrashFrogFieldTables passes one lambda to RegisterOnce, and that
 * lambda registers the lid's mark, the frog with its nested scale entry, the lid and the
 * dissolving bottom. Each Field call ties a stored name to a member pointer, with an explicit
 * codec where one is given. EaseCodec supplies that codec for the lid's two easing fields.
 */
#include "game/courtyard/trash-frog/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "engine/tween/Ease.h"
#include "game/courtyard/trash-frog/DissolveTriggerTrashFrog.h"
#include "game/courtyard/trash-frog/TrashFrog.h"
#include "game/courtyard/trash-frog/TrashFrogDumpThroughLid.h"
#include "game/courtyard/trash-frog/TrashFrogEvents.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace WildWeave {

namespace {
// Builds the codec from the engine's own ease names, so no list of names has to be kept here.
Engine::ValueCodec<Engine::Ease> EaseCodec() {
    using E = Engine::Ease;
    std::vector<std::pair<std::string, E>> names;
    // Walks the numeric values from Unset to InOutBounce, both included. This relies on the
    // enumerators between them having no gaps, and an ease numbered after InOutBounce would not
    // get a name.
    for (int ease = static_cast<int>(E::Unset); ease <= static_cast<int>(E::InOutBounce); ++ease)
        names.emplace_back(Engine::Eases::Name(static_cast<E>(ease)), static_cast<E>(ease));
    return Engine::Codecs::Enum<E>(names);
}
} // namespace

void RegisterTrashFrogFieldTables() {
    // New tables belong inside this lambda, so that they stay under the same registration key.
    Engine::FieldTables::RegisterOnce("WildWeave.TrashFrog", [] {
        using Engine::FieldTableBuilder;
        // The mark has no stored fields, so its table holds just the type name. It is also
        // registered as a boxed value and as an entity component, because it is put on entities
        // rather than on scene objects.
        FieldTableBuilder<DumpThroughTrashfrogLidComponent>("WildWeave.DumpThroughTrashfrogLidComponent", "WildWeave").Register();
        Verrin::Entities::BoxedValueTypes::Register<DumpThroughTrashfrogLidComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<DumpThroughTrashfrogLidComponent>::RegisterType();

        using F = TrashFrog;
        // Comes ahead of the frog's table, whose _platformSpecificMaxScale list is encoded through
        // the struct codec of this type.
        FieldTableBuilder<F::PlatformSpecificMaxScale>("WildWeave.TrashFrog.PlatformSpecificMaxScale", "WildWeave")
            .Field("PlatformMask", &F::PlatformSpecificMaxScale::PlatformMask)
            .Field("MaxScale", &F::PlatformSpecificMaxScale::MaxScale)
            .Register();
        // The strings are separate from the member names: renaming a member in C++ leaves the
        // stored name alone, while changing a string changes the name that data is stored under.
        // The set matches TrashFrog::CopyFields, so a new setting has to be added in both places.
        // Running state such as _frogState, _inhalingEntity and _maxScale is left out of both.
        FieldTableBuilder<F>("WildWeave.TrashFrog", "WildWeave")
            .Field("_mouthPoint", &F::_mouthPoint)
            .Field("_suctionTarget", &F::_suctionTarget)
            .Field("_delayBetweenStates", &F::_delayBetweenStates)
            .Field("_platformSpecificMaxScale", &F::_platformSpecificMaxScale,
                   Engine::Codecs::List(Engine::Codecs::Struct<F::PlatformSpecificMaxScale>()))
            .Field("_inhaleTrigger", &F::_inhaleTrigger)
            .Field("_maxInhalingTime", &F::_maxInhalingTime)
            .Field("_inhaleForce", &F::_inhaleForce)
            .Field("_inhalingSwallowDelay", &F::_inhalingSwallowDelay)
            .Field("_straightInhaleDetectionDistance", &F::_straightInhaleDetectionDistance)
            .Field("_inhaleAudioSource", &F::_inhaleAudioSource)
            .Field("_swallowAudio", &F::_swallowAudio)
            .Field("_inhaleParticles", &F::_inhaleParticles)
            .Field("_objectsToOpen", &F::_objectsToOpen)
            .Field("_axisToRotate", &F::_axisToRotate)
            .Field("_maxRotationAmount", &F::_maxRotationAmount)
            .Field("_openDuration", &F::_openDuration)
            .Field("_closeDuration", &F::_closeDuration)
            .Field("_maxScaleForOpenness", &F::_maxScaleForOpenness)
            .Field("_spitForce", &F::_spitForce)
            .Field("_spitAudio", &F::_spitAudio)
            .Field("_munchTime", &F::_munchTime)
            .Field("_munchAudio", &F::_munchAudio)
            .Field("_hidingParticleSystem", &F::_hidingParticleSystem)
            .Field("_eyes", &F::_eyes)
            .Field("_teeth", &F::_teeth)
            .Field("_baseMouthSpeed", &F::_baseMouthSpeed)
            .Field("_randomMouthSpeedRange", &F::_randomMouthSpeedRange)
            .Field("_lowHighPointOfMouth", &F::_lowHighPointOfMouth)
            .Field("_eyeColorIncrease", &F::_eyeColorIncrease)
            .Field("_mouthSpeedCurve", &F::_mouthSpeedCurve)
            .Field("_burpTime", &F::_burpTime)
            .Field("_burpAudio", &F::_burpAudio)
            .Field("_burpParticles", &F::_burpParticles)
            .Register();

        using L = TrashFrogDumpThroughLid;
        // The two ease fields are given EaseCodec explicitly; the remaining fields use whatever
        // codec the builder picks for their type.
        FieldTableBuilder<L>("WildWeave.TrashFrogDumpThroughLid", "WildWeave")
            .Field("_lid", &L::_lid)
            .Field("_lidOpenRotation", &L::_lidOpenRotation)
            .Field("_delayUntilLidOpens", &L::_delayUntilLidOpens)
            .Field("_lidOpenDuration", &L::_lidOpenDuration)
            .Field("_lidOpenEaseType", &L::_lidOpenEaseType, EaseCodec())
            .Field("_lidOpenAudio", &L::_lidOpenAudio)
            .Field("_delayUntilLidCloses", &L::_delayUntilLidCloses)
            .Field("_lidCloseDuration", &L::_lidCloseDuration)
            .Field("_lidCloseEaseType", &L::_lidCloseEaseType, EaseCodec())
            .Field("_lidClosedAudio", &L::_lidClosedAudio)
            .Register();
        // Only the duration is stored. The frog's entity is found through the component's wiring,
        // and the list is filled during play.
        FieldTableBuilder<DissolveTriggerTrashFrog>("WildWeave.DissolveTriggerTrashFrog", "WildWeave")
            .Field("_dissolveTime", &DissolveTriggerTrashFrog::_dissolveTime)
            .Register();
    });
}

} // namespace WildWeave
