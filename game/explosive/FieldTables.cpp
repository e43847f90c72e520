#include "game/explosive/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/explosive/ExplosiveCameraShakeHandler.h"
#include "game/explosive/ExplosiveTicker.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Explosive {

void RegisterExplosiveFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Explosive", [] {
        using T = ExplosiveTicker;
        Engine::FieldTableBuilder<T>("Verrin.WildWeave.Explosive.ExplosiveTicker", "WildWeave")
            .Field("_tickingStartDelay", &T::_tickingStartDelay)
            .Field("_tickingFinishDelay", &T::_tickingFinishDelay)
            .Field("_tickingDuration", &T::_tickingDuration)
            .Field("_tickingInterval", &T::_tickingInterval)
            .Field("_tickingFalloffCurve", &T::_tickingFalloffCurve)
            .Field("_takingDamageStartsTicker", &T::_takingDamageStartsTicker)
            .Field("_tickingTimerEffectedByDamage", &T::_tickingTimerEffectedByDamage)
            .Field("_selfDestructOnFinish", &T::_selfDestructOnFinish)
            .Register();
        using H = ExplosiveCameraShakeHandler;
        Engine::FieldTableBuilder<H>("Verrin.WildWeave.Explosive.ExplosiveCameraShakeHandler", "WildWeave")
            .Field("_distanceMultiplierRange", &H::_distanceMultiplierRange)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Explosive
