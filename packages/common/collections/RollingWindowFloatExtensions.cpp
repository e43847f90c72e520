/*
 * Reduces a time range of a float window to an extreme, a mean or a mean slope. The extremes walk
 * what GetEnumerator yields, while both averages work on the points from SampleRange, so
 * sampleCount matters only to them.
 */
#include "packages/common/collections/RollingWindowFloatExtensions.h"

#include <limits>

namespace Verrin::Common {

std::pair<float, float> GetMaximum(const RollingWindowFloat& window, float startTime, float endTime) {
    // Starting from the lowest float rather than 0 lets an all-negative range find its maximum:
    // -5, -2 gives -2.
    std::pair<float, float> best{std::numeric_limits<float>::lowest(), -1.0f};
    for (auto [value, time] : window.GetEnumerator(startTime, endTime))
        if (value > best.first) best = {value, time};
    return best;
}

std::pair<float, float> GetMinimum(const RollingWindowFloat& window, float startTime, float endTime) {
    std::pair<float, float> best{std::numeric_limits<float>::max(), -1.0f};
    for (auto [value, time] : window.GetEnumerator(startTime, endTime))
        if (value < best.first) best = {value, time};
    return best;
}

float GetAverage(const RollingWindowFloat& window, float startTime, float endTime, int32_t sampleCount) {
    float sum = 0.0f;
    int32_t count = 0;
    for (auto [value, time] : window.SampleRange(startTime, endTime, sampleCount)) {
        sum += value;
        ++count;
    }
    // Divides by the samples actually received, which need not equal sampleCount.
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

float GetAverageVelocity(const RollingWindowFloat& window, float startTime, float endTime, int32_t sampleCount) {
    constexpr float kMinStep = 1e-6f;
    float sum = 0.0f;
    int32_t slopes = 0;
    bool havePrevious = false;
    float previousValue = 0.0f;
    float previousTime = 0.0f;
    for (auto [value, time] : window.SampleRange(startTime, endTime, sampleCount)) {
        if (havePrevious) {
            const float dt = time - previousTime;
            // Skipping leaves the previous sample in place, so short steps add up: with times 0,
            // 4e-7 and 1.2e-6 the third is measured against the first. This also keeps the divisor
            // away from zero.
            if (dt < kMinStep) continue;
            sum += (value - previousValue) / dt;
            ++slopes;
        }
        havePrevious = true;
        previousValue = value;
        previousTime = time;
    }
    // Slopes count equally whatever time they span: slopes 2 over one second and 0 over two
    // average to 1.
    return slopes == 0 ? 0.0f : sum / static_cast<float>(slopes);
}

} // namespace Verrin::Common
