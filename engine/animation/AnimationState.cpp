/*
 * Keeps the clock and blend weight of one state and answers questions about its current pass.
 * Advance does the per-step work: it moves the weight, then the time, and may stop the state. Time
 * is kept in unwrapped seconds, so normalized and remaining values are derived on demand from
 * length(), which for a mixer shifts with its parameter.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"

namespace Engine {

void AnimationState::SetTime(double seconds) {
    if (!std::isfinite(seconds)) throw ArgumentException("A state's time must be finite.", "seconds");
    _time = seconds;
}

double AnimationState::normalizedTime() const noexcept {
    const float l = length();
    return l > 0.0f ? _time / l : 0.0;
}

void AnimationState::SetNormalizedTime(double value) {
    if (!std::isfinite(value)) throw ArgumentException("A state's time must be finite.", "value");
    _time = value * length();
}

double AnimationState::remainingDuration() const noexcept {
    const double l = length();
    if (l <= 0.0 || _speed == 0.0f) return 0.0;
    double left;
    if (isLooping()) {
        // Brings the unwrapped time into one pass; fmod keeps the sign, so negative time is
        // shifted up. With length 2, time -0.5 becomes 1.5, leaving 0.5 s at speed 1 or 1.5 s at
        // speed -1.
        double into = std::fmod(_time, l);
        if (into < 0.0) into += l;
        left = _speed > 0.0f ? l - into : into;
    } else {
        left = _speed > 0.0f ? l - _time : _time;
    }
    return std::max(0.0, left / std::fabs(_speed));
}

void AnimationState::SetSpeed(float speed) {
    if (!std::isfinite(speed)) throw ArgumentException("A state's speed must be finite.", "speed");
    _speed = speed;
}

void AnimationState::Advance(float deltaTime, float playerSpeed) {
    if (!_isPlaying) return;
    const float step = deltaTime * playerSpeed;
    if (_fadeSpeed > 0.0f) {
        // The size of the step counts, so a fade also completes while the player runs backwards.
        // The min and max below land exactly on the target, which the equality test relies on to
        // end the fade.
        const float move = _fadeSpeed * std::fabs(step);
        if (_weight < _targetWeight) _weight = std::min(_targetWeight, _weight + move);
        else _weight = std::max(_targetWeight, _weight - move);
        if (_weight == _targetWeight) _fadeSpeed = 0.0f;
    }
    _time += static_cast<double>(step) * _speed;
    if (_weight <= 0.0f && _targetWeight <= 0.0f) {
        _weight = 0.0f;
        _isPlaying = false;
    }
}

float LinearMixerState::length() const noexcept {
    float total = 0.0f;
    for (int32_t i = 0; i < childCount(); ++i) total += ChildWeight(i) * _lengths[static_cast<std::size_t>(i)];
    return total;
}

void LinearMixerState::SetParameter(float value) {
    if (!std::isfinite(value)) throw ArgumentException("A mixer's parameter must be finite.", "value");
    _parameter = value;
}

// Thresholds 0, 1, 3 with parameter 2 give upper 2, lower 1 and t 0.5, so children 1 and 2 get
// half each. The two end checks must come first: they keep the search for upper inside the list.
float LinearMixerState::ChildWeight(int32_t child) const {
    const int32_t n = childCount();
    if (child < 0 || child >= n)
        throw ArgumentOutOfRangeException("child", "The mixer has " + std::to_string(n) + " children.");
    const auto at = [&](int32_t i) { return _thresholds[static_cast<std::size_t>(i)]; };
    if (_parameter <= at(0)) return child == 0 ? 1.0f : 0.0f;
    if (_parameter >= at(n - 1)) return child == n - 1 ? 1.0f : 0.0f;
    // The pair of neighbours around the parameter.
    int32_t upper = 1;
    while (at(upper) < _parameter) ++upper;
    const int32_t lower = upper - 1;
    const float span = at(upper) - at(lower);
    const float t = span > 0.0f ? (_parameter - at(lower)) / span : 1.0f;
    if (child == lower) return 1.0f - t;
    if (child == upper) return t;
    return 0.0f;
}

AnimationClip* LinearMixerState::ChildClip(int32_t child) const {
    if (child < 0 || child >= childCount())
        throw ArgumentOutOfRangeException("child", "The mixer has " + std::to_string(childCount()) + " children.");
    return _clips[static_cast<std::size_t>(child)].Get();
}

} // namespace Engine
