/*
 * Ties stored field names to the members of DemolisherTickingBehavior, so that scene data can fill
 * them. The tables of the types those fields refer to are registered first, then this one is added
 * under its own key. The entries cover the same fields as CopyFields; runtime state such as the
 * one-shot flags and the timers has no entry.
 */
#include "game/agents/golem/demolisher/DemolisherTickingFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/golem/adapters/GolemAdaptersFieldTables.h"
#include "game/agents/golem/demolisher/DemolisherTickingBehavior.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/rendering/FieldTables.h"

namespace Verrin::WildWeave::Variations::Demolisher::Code {

void RegisterDemolisherTickingFieldTables() {
    // The mover, the ticker, the shared material and the shader clocks are referenced by type.
    Agents::Golem::RegisterGolemAdaptersFieldTables();
    ::Verrin::Rendering::RegisterRenderingFieldTables();
    // The lambda captures nothing, so it does not depend on who calls or when.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Variations.Demolisher.Code", [] {
        using T = DemolisherTickingBehavior;
        // The strings are the stored names and stand apart from the C++ identifiers: a member can
        // be renamed by changing just its pointer here, while a changed string no longer matches
        // data saved under the old one.
        Engine::FieldTableBuilder<T>("Verrin.WildWeave.Variations.Demolisher.Code.DemolisherTickingBehavior", "Verrin.WildWeave")
            .Field("_tickingStart", &T::_tickingStart)
            .Field("_tickingFinish", &T::_tickingFinish)
            .Field("_timeWhenAttackAudio", &T::_timeWhenAttackAudio)
            .Field("_attackAudio", &T::_attackAudio)
            .Field("_liquidFlowSpeedRange", &T::_liquidFlowSpeedRange)
            .Field("_chargeExplosionEffect", &T::_chargeExplosionEffect)
            .Field("_mover", &T::_mover)
            .Field("_timeWhenSpeedUp", &T::_timeWhenSpeedUp)
            .Field("_targetSpeed", &T::_targetSpeed)
            .Field("_speedUpAudio", &T::_speedUpAudio)
            .Field("_speedUpEffect", &T::_speedUpEffect)
            .Field("_parentToSpawnSpeedEffect", &T::_parentToSpawnSpeedEffect)
            .Field("_madness", &T::_madness)
            .Field("_forceCurve", &T::_forceCurve)
            .Field("_timeRange", &T::_timeRange)
            .Field("_sidewaysForce", &T::_sidewaysForce)
            .Field("_upwardsForce", &T::_upwardsForce)
            .Field("_audioSource", &T::_audioSource)
            .Field("_combinedMaterial", &T::_combinedMaterial)
            .Field("_explosiveTicker", &T::_explosiveTicker)
            .Field("_light", &T::_light)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Variations::Demolisher::Code
