/*
 * Computes the even and the weighted mean of the floats in ValuesQueue, reading the queue without
 * changing it.
 */
#include "packages/common/collections/MovingAverageFloat.h"

#include <cmath>

namespace Verrin::Common {

float MovingAverageFloat::CalculateAverage(float& maxValue, float& minValue) const {
    float sum = 0.0f;
    maxValue = 0.0f;
    minValue = 0.0f;
    for (float v : ValuesQueue) {
        sum += v;
        if (v >= maxValue)
            maxValue = v;
        else if (v < minValue)
            minValue = v;
    }
    // The divisor is the capacity, so unfilled slots count as zeros: 2 and 4 in a queue of 4 give
    // 1.5.
    return sum / static_cast<float>(QueueCapacity());
}

float MovingAverageFloat::CalculateWeightedAverage(float pow, bool weightedTowardsEnd) const {
    // Weights run 1..n or n..1 in queue order, raised to pow: 10, 20, 30 with pow 1 give 140/6
    // towards the end, else 100/6.
    float k = weightedTowardsEnd ? 1.0f : static_cast<float>(ValuesQueue.size());
    const float step = weightedTowardsEnd ? 1.0f : -1.0f;
    float total = 0.0f;
    float weights = 0.0f;
    for (float v : ValuesQueue) {
        const float w = std::pow(k, pow);
        k += step;
        total += w * v;
        weights += w;
    }
    return total / weights;
}

} // namespace Verrin::Common
