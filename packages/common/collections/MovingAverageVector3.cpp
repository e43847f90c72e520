/*
 * Averages the vectors in ValuesQueue, either evenly over the capacity or with weights that rise
 * or fall along the queue. The reported maximum is a whole vector chosen by length, not a per-axis
 * maximum.
 */
#include "packages/common/collections/MovingAverageVector3.h"

#include <cmath>

namespace Verrin::Common {

using Engine::Vector3;

Vector3 MovingAverageVector3::CalculateAverage(Vector3& maxValue, Vector3& minValue) const {
    Vector3 sum = Vector3::zero();
    maxValue = Vector3::zero();
    minValue = Vector3::zero();
    for (const Vector3& v : ValuesQueue) {
        sum += v;
        const float sqr = v.sqrMagnitude();
        // On equal length the later vector wins: (3, 0, 0) then (0, 3, 0) leaves (0, 3, 0).
        if (sqr >= maxValue.sqrMagnitude())
            maxValue = v;
        else if (sqr < minValue.sqrMagnitude())
            minValue = v;
    }
    return sum / static_cast<float>(QueueCapacity());
}

Vector3 MovingAverageVector3::CalculateWeightedAverage(float pow, bool weightedTowardsEnd) const {
    float k = weightedTowardsEnd ? 1.0f : static_cast<float>(ValuesQueue.size());
    const float step = weightedTowardsEnd ? 1.0f : -1.0f;
    Vector3 total = Vector3::zero();
    float weights = 0.0f;
    for (const Vector3& v : ValuesQueue) {
        const float w = std::pow(k, pow);
        k += step;
        total += w * v;
        weights += w;
    }
    // Dividing by the summed weights normalises them: (1, 0, 0) and (0, 1, 0) with pow 2 towards
    // the end weigh 1 and 4, giving (0.2, 0.8, 0).
    return total / weights;
}

} // namespace Verrin::Common
