#pragma once
#include <cstdint>

#include "packages/common/collections/BaseMovingAverage.h"

namespace Verrin::Common {

class MovingAverageFloat : public BaseMovingAverage<float> {
public:
    explicit MovingAverageFloat(int32_t queueCapacity) : BaseMovingAverage<float>(queueCapacity) {}

protected:
    // The extremes start at zero, so they always include it.
    float CalculateAverage(float& maxValue, float& minValue) const override;
    float CalculateWeightedAverage(float pow, bool weightedTowardsEnd) const override;
};

} // namespace Verrin::Common
