/*
 * Ties each stored setting name of ContextSteering to the member it fills, so a loaded component
 * gets its settings and nothing else. The goal, the score maps and the chosen direction are not
 * listed, so a loaded component has no goal until SetTarget is called.
 */
#include "packages/ai/steering/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/ai/steering/ContextSteering.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::AI::SensorySystem::Steering {

// The string given to RegisterOnce is the key of this guarded group and is separate from the type
// name given to the builder below.
void RegisterSteeringFieldTables() {
    // Targets and results are run-time state: the mover sets the goal.
    Engine::FieldTables::RegisterOnce("Verrin.AI.SensorySystem.Steering", [] {
        using C = ContextSteering;
        // Stored data finds a setting by its string, so a member can be renamed freely while its
        // string stays. _refreshRate is inherited, not declared in ContextSteering itself.
        Engine::FieldTableBuilder<C>("Verrin.AI.SensorySystem.Steering.ContextSteering", "Verrin.AI")
            .Field("_refreshRate", &C::_refreshRate)
            .Field("_ContextResolution", &C::_ContextResolution)
            .Field("_ObstacleAvoidanceRange", &C::_ObstacleAvoidanceRange)
            .Field("_TargetOffsetRange", &C::_TargetOffsetRange)
            .Field("_LayerMask", &C::_LayerMask)
            .Field("_IgnoreYAxis", &C::_IgnoreYAxis)
            .Field("_randomizeXZDirection", &C::_randomizeXZDirection)
            .Field("_randomizedXZInDegrees", &C::_randomizedXZInDegrees)
            .Field("_randomizedXZPerlinNoise", &C::_randomizedXZPerlinNoise)
            .Field("_randomizeYDirection", &C::_randomizeYDirection)
            .Field("_randomizedYInDegrees", &C::_randomizedYInDegrees)
            .Field("_randomizedYPerlinNoise", &C::_randomizedYPerlinNoise)
            .Field("_gizmoRadius", &C::_gizmoRadius)
            .Field("_showDangerMap", &C::_showDangerMap)
            .Field("_showInterestMap", &C::_showInterestMap)
            .Field("_showCombinedMap", &C::_showCombinedMap)
            .Field("_showFinalTarget", &C::_showFinalTarget)
            .Field("_showCatMull", &C::_showCatMull)
            .Register();
    });
}

} // namespace Verrin::AI::SensorySystem::Steering
