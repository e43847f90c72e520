/*
 * Supplies the float blend for the base rolling window, with t clamped so it does not extrapolate:
 * t = 1.5 between 2 and 6 gives 6, not 8.
 */
#pragma once
#include <algorithm>
#include <cstdint>

#include "packages/common/collections/BaseRollingWindow.h"

namespace Verrin::Common {

class RollingWindowFloat : public BaseRollingWindow<float> {
public:
    RollingWindowFloat(float duration, int32_t initialCapacity) : BaseRollingWindow<float>(duration, initialCapacity) {}

protected:
    float Interpolate(const float& a, const float& b, float t) const override {
        return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
    }
};

} // namespace Verrin::Common
