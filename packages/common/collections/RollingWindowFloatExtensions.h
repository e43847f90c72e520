#pragma once
// Statistics over a time range of a float rolling window. Results are (value, time) pairs.
#include <cstdint>
#include <utility>

#include "packages/common/collections/RollingWindowFloat.h"

namespace Verrin::Common {

// The largest stored value in [startTime, endTime]; the earliest wins ties. (-3.4028235e38, -1) when
// the range holds no entry.
std::pair<float, float> GetMaximum(const RollingWindowFloat& window, float startTime, float endTime);
// The smallest, likewise; (3.4028235e38, -1) when the range holds no entry.
std::pair<float, float> GetMinimum(const RollingWindowFloat& window, float startTime, float endTime);
// The mean of the SampleRange samples; 0 when there is none.
float GetAverage(const RollingWindowFloat& window, float startTime, float endTime, int32_t sampleCount);
// The mean slope between consecutive samples; a sample less than 1e-6 after the last accepted one is
// skipped. 0 when fewer than two samples are accepted.
float GetAverageVelocity(const RollingWindowFloat& window, float startTime, float endTime, int32_t sampleCount);

} // namespace Verrin::Common
