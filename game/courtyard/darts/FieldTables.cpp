/*
 * Ties stored names to the darts' component fields and to the two empty structs. The whole set
 * runs under one key, so a second call registers nothing again.
 */
#include "game/courtyard/darts/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/darts/DartBehaviour.h"
#include "game/courtyard/darts/DartBoardCenter.h"
#include "game/courtyard/darts/DartBoardEffects.h"
#include "game/courtyard/darts/DartEvents.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace WildWeave {

void RegisterCourtyardDartsFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard.Darts", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<DartEntityComponent>("WildWeave.DartEntityComponent", "WildWeave").Register();
        // The mark sits on entities as a component, so besides its name it is registered as a
        // boxed value and as an entity component type. The event below needs its name alone.
        Verrin::Entities::BoxedValueTypes::Register<DartEntityComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<DartEntityComponent>::RegisterType();
        FieldTableBuilder<DartBoardCenterHitEntityEvent>("WildWeave.DartBoardCenterHitEntityEvent", "WildWeave").Register();
        using D = DartBehaviour;
        // The strings are the stored names: a member can be renamed in C++ while its string stays,
        // but a changed string no longer matches data saved under the old one. Wired fields, the
        // injected user info and the joint are left out, as they are set at run time.
        FieldTableBuilder<D>("WildWeave.DartBehaviour", "WildWeave")
            .Field("_magnitudeToStick", &D::_magnitudeToStick)
            .Field("_desktopMagnitudeToStick", &D::_desktopMagnitudeToStick)
            .Field("_throwVelocityRange", &D::_throwVelocityRange)
            .Field("_velocityModificationRange", &D::_velocityModificationRange)
            .Field("_tipHitThreshold", &D::_tipHitThreshold)
            .Field("_breakForce", &D::_breakForce)
            .Field("_breakTorque", &D::_breakTorque)
            .Field("_positionSpring", &D::_positionSpring)
            .Field("_jointPosition", &D::_jointPosition)
            .Field("_particleTrail", &D::_particleTrail)
            .Field("_throwingAudio", &D::_throwingAudio)
            .Field("_audioVelocityRange", &D::_audioVelocityRange)
            .Field("_audioPitchRange", &D::_audioPitchRange)
            .Register();
        // These are the same fields that CopyFields copies; a new setting has to be added in both
        // places.
        FieldTableBuilder<DartBoardCenter>("WildWeave.DartBoardCenter", "WildWeave")
            .Field("_distanceNeededFromBoard", &DartBoardCenter::_distanceNeededFromBoard)
            .Register();
        FieldTableBuilder<DartBoardEffects>("WildWeave.DartBoardEffects", "WildWeave")
            .Field("_hitEffect", &DartBoardEffects::_hitEffect)
            .Field("_hitAudio", &DartBoardEffects::_hitAudio)
            .Register();
    });
}

} // namespace WildWeave
