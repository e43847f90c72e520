#pragma once
// Something is about to hit the target: where and when it is predicted to strike, and how hard it moves
// now. Creatures dodge or brace on it.
#include "engine/math/Vector3.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"

namespace WildWeave {

struct EntityIncomingThreatEvent {
    Engine::Vector3 PredictedCenterPoint;
    float PredictedHitDistance = 0.0f;
    Engine::Vector3 PredictedHitPoint;
    float PredictedHitTime = 0.0f;
    float CurrentMagnitude = 0.0f;
    float PredictedHitHeightRatio = 0.0f;

    EntityIncomingThreatEvent() = default;
    EntityIncomingThreatEvent(Engine::Vector3 predictedCenterPoint, float predictedHitDistance,
                              Engine::Vector3 predictedHitPoint, float predictedHitTime, float currentMagnitude,
                              float predictedHitHeightRatio)
        : PredictedCenterPoint(predictedCenterPoint), PredictedHitDistance(predictedHitDistance),
          PredictedHitPoint(predictedHitPoint), PredictedHitTime(predictedHitTime), CurrentMagnitude(currentMagnitude),
          PredictedHitHeightRatio(predictedHitHeightRatio) {}
};

struct EntityIncomingThreatEventExtensions {
    // The threat on the target, to be sent: IncomingThreat(target, ...).From(source).Invoke().
    static Verrin::Entities::Events::EntityEventInvokeBuilder<EntityIncomingThreatEvent> IncomingThreat(
        Verrin::Entities::Entity targetEntity, Engine::Vector3 predictedCenterPoint, float predictedHitDistance,
        Engine::Vector3 predictedHitPoint, float predictedHitTime, float currentMagnitude, float predictedHitHeightRatio) {
        return targetEntity.Event(EntityIncomingThreatEvent(predictedCenterPoint, predictedHitDistance, predictedHitPoint,
                                                            predictedHitTime, currentMagnitude, predictedHitHeightRatio));
    }
};

} // namespace WildWeave
