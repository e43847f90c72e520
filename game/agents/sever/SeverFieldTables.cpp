/*
 * Describes the severing components to the engine's field tables by pairing stored names with
 * member pointers. One registration key covers the three tables, which are built in a single
 * lambda. The limb's table refers to the settings struct through a struct codec, and the effect's
 * table also publishes a method.
 */
#include "game/agents/sever/SeverFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/sever/SeverableArticulation.h"
#include "packages/common/assets/PrefabCodec.h"

namespace Verrin::WildWeave::Agents::Sever {

void RegisterSeverFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.Sever", [] {
        using Engine::FieldTableBuilder;
        using Settings = SeverableArticulation::SeverOnAngleSettings;
        FieldTableBuilder<Settings>("Verrin.WildWeave.Agents.Sever.SeverableArticulation.SeverOnAngleSettings", "Verrin.WildWeave")
            .Field("_referenceAngle", &Settings::_referenceAngle)
            .Field("_axisOffset", &Settings::_axisOffset)
            .Field("_angleToSeverOn", &Settings::_angleToSeverOn)
            .Field("_requiredVelocity", &Settings::_requiredVelocity)
            .Register();
        using S = SeverableArticulation;
        // The stored name "_onSever" is bound to _onSeverCalls; the member that is itself called
        // _onSever holds code callbacks and has no entry here.
        FieldTableBuilder<S>("Verrin.WildWeave.Agents.Sever.SeverableArticulation", "Verrin.WildWeave")
            .Field("_severAudio", &S::_severAudio)
            .Field("_severOnHealth", &S::_severOnHealth)
            .Field("_severOnExtremeAngle", &S::_severOnExtremeAngle)
            .Field("_severOnAngleSettings", &S::_severOnAngleSettings, Engine::Codecs::Struct<Settings>())
            .Field("_debugOn", &S::_debugOn)
            .Field("_onSever", &S::_onSeverCalls)
            .Register();
        using E = SeverEffect;
        // StartSeverEffect is published by name so that a stored event, such as a limb's
        // _onSeverCalls, can call it. The runtime flag _hasSevered is left out of the table.
        FieldTableBuilder<E>("Verrin.WildWeave.Agents.Sever.SeverEffect", "Verrin.WildWeave")
            .Field("_parentTransform", &E::_parentTransform)
            .Field("_parentEffect", &E::_parentEffect)
            .Field("_parentOffset", &E::_parentOffset)
            .Field("_parentRotationOffset", &E::_parentRotationOffset)
            .Field("_effect", &E::_effect)
            .Field("_offset", &E::_offset)
            .Field("_rotationOffset", &E::_rotationOffset)
            .Field("_drawGizmos", &E::_drawGizmos)
            .Method("StartSeverEffect", &E::StartSeverEffect)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Agents::Sever
