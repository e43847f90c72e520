/*
 * Makes the armor catcher's stored members and its field-less marks known to the engine's field
 * tables under fixed string names. The one public function first registers the tables of the
 * artificial grab package, which the catcher's hand relies on, and then runs its own block under a
 * string key through RegisterOnce. Types that sit on entities go through a shared template, while
 * the event and the catcher itself go straight to a table builder.
 */
#include "game/courtyard/armor-catcher/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/armor-catcher/ArmorCatcher.h"
#include "game/courtyard/armor-catcher/ArmorCatcherComponents.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/interaction/artificial/FieldTables.h"

namespace WildWeave {

namespace {
// T is registered in three places: as a field table without fields, as a boxed value type and as
// an entity component type.
template <class T>
void RegisterMark(const char* name) {
    Engine::FieldTableBuilder<T>(name, "WildWeave").Register();
    Verrin::Entities::BoxedValueTypes::Register<T>();
    Verrin::Entities::Components::EntityComponentsRegistry<T>::RegisterType();
}
} // namespace

void RegisterArmorCatcherFieldTables() {
    // The armour's hand is a scripted grab handler.
    Verrin::Interaction::Handlers::RegisterInteractionArtificialFieldTables();
    Engine::FieldTables::RegisterOnce("WildWeave.ArmorCatcher", [] {
        RegisterMark<GrabbedByArmorCatcherComponent>("WildWeave.GrabbedByArmorCatcherComponent");
        RegisterMark<CrossbowBoltComponent>("WildWeave.CrossbowBoltComponent");
        // The throw event is raised and not carried by an entity, so it gets a field table alone
        // and skips RegisterMark.
        Engine::FieldTableBuilder<ArmorCatcherThrowEvent>("WildWeave.ArmorCatcherThrowEvent", "WildWeave").Register();
        using A = ArmorCatcher;
        using S = ArmorCatcher::State;
        // Each string is the name a member is stored under, so a renamed member should keep its
        // string. A new State value needs its own pair in the enum list.
        Engine::FieldTableBuilder<A>("WildWeave.ArmorCatcher", "WildWeave")
            .Field("_CurrentState", &A::_CurrentState,
                   Engine::Codecs::Enum<S>({{"Idle", S::Idle}, {"Grabbing", S::Grabbing}, {"GettingReady", S::GettingReady},
                                            {"Throw", S::Throw}, {"ThrowEnd", S::ThrowEnd}}))
            .Field("_FullBodyIK", &A::_FullBodyIK)
            .Field("_HandEffector_R", &A::_HandEffector_R)
            .Field("_HandBone_R", &A::_HandBone_R)
            .Field("_animator", &A::_animator)
            .Field("_GazeTarget", &A::_GazeTarget)
            .Field("_REF_PlayerCompass", &A::_REF_PlayerCompass)
            .Field("_artificialGrabHandler", &A::_artificialGrabHandler)
            .Field("_AUDIO_Clips", &A::_AUDIO_Clips)
            .Field("_REF_AudioSource", &A::_REF_AudioSource)
            .Field("_delayForThrowingAgain", &A::_delayForThrowingAgain)
            .Field("_forceMultiplier", &A::_forceMultiplier)
            .Field("_forceRange", &A::_forceRange)
            .Field("_forceMultiplierForArticulation", &A::_forceMultiplierForArticulation)
            .Field("_lesserUpMultiplier", &A::_lesserUpMultiplier)
            .Field("_upMultiplier", &A::_upMultiplier)
            .Field("_oneInChanceForUpper", &A::_oneInChanceForUpper)
            .Field("_excludeGrabbedObjectLayers", &A::_excludeGrabbedObjectLayers)
            .Register();
    });
}

} // namespace WildWeave
