#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "packages/common/collections/BaseMovingAverage.h"

namespace Verrin::Common {

class MovingAverageVector3 : public BaseMovingAverage<Engine::Vector3> {
public:
    explicit MovingAverageVector3(int32_t queueCapacity) : BaseMovingAverage<Engine::Vector3>(queueCapacity) {}

protected:
    // Extremes by squared length, starting at the zero vector (so the minimum stays zero).
    Engine::Vector3 CalculateAverage(Engine::Vector3& maxValue, Engine::Vector3& minValue) const override;
    Engine::Vector3 CalculateWeightedAverage(float pow, bool weightedTowardsEnd) const override;
};

} // namespace Verrin::Common
