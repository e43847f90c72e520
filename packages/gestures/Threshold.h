#pragma once
// A limit with hysteresis: the value to use while a condition is not yet detected, and while it is.
namespace Verrin::Gestures {

struct Threshold {
    float WhenUndetected = 0.0f;
    float WhenDetected = 0.0f;

    constexpr float Get(bool isDetected) const noexcept { return isDetected ? WhenDetected : WhenUndetected; }
};

} // namespace Verrin::Gestures
