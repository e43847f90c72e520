/*
 * Builds and edits the sorted key list and evaluates the curve between and beyond the keys. The
 * other methods rely on keys being sorted by time with no two at the same time; SetKeys, AddKey
 * and MoveKey each restore that before they return. Evaluate first maps a time outside the keys
 * back into their range by the wrap mode, and EvaluateInside then finds the segment by binary
 * search and blends its two keys.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"

namespace Engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
} // namespace

// Both inner tangents equal the slope, which turns the cubic into a straight line. From (0, 1) to
// (2, 5) the tangent is 4 / 2 = 2, and time 1 gives 3.
AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

// The sort must be stable: unique keeps the first of a run of equal times, which is then the first
// one in the caller's order.
void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), ByTime);
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    _keys = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, so a key at the same time can only be
    // here.
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key, ByTime);
    if (at != _keys.end() && at->time == key.time) return -1;
    const auto inserted = _keys.insert(at, key);
    // The index is taken from the iterator insert returns, since insertion may reallocate and
    // invalidate the old one.
    return static_cast<int>(inserted - _keys.begin());
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= length()) {
        throw ArgumentOutOfRangeException("Index " + std::to_string(index) + " is outside the curve's " +
                                              std::to_string(length()) + " keys.",
                                          "index");
    }
}

// With keys at 0, 1 and 2, moving key 0 to time 1.5 returns 1. Moving it to time 2 meets another
// key, so it stays at time 0 but still takes the new value and tangents.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    // A copy, because key may refer to an element of this curve, which the erase below would
    // shift.
    Keyframe moved = key;
    for (int i = 0; i < length(); ++i) {
        if (i != index && _keys[i].time == key.time) {
            moved.time = _keys[index].time;
            break;
        }
    }
    _keys.erase(_keys.begin() + index);
    auto at = std::lower_bound(_keys.begin(), _keys.end(), moved, ByTime);
    const auto inserted = _keys.insert(at, moved);
    return static_cast<int>(inserted - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    _keys.erase(_keys.begin() + index);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    if (index < 0 || index >= length()) throw IndexOutOfRangeException("Invalid AnimationCurve key index!");
    return _keys[index];
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (std::isnan(time)) return std::numeric_limits<float>::quiet_NaN();
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    const float span = last.time - first.time;
    const bool before = time < first.time;
    const bool after = time > last.time;
    if (!before && !after) return EvaluateInside(time);
    // A curve with one key has no span to wrap into, and an infinite time has no remainder, so
    // both hold the end value in every mode.
    if (span <= 0.0f || std::isinf(time)) return before ? first.value : last.value;
    switch (before ? _preWrapMode : _postWrapMode) {
        // With keys from 0 to 2, time 3.5 becomes 1.5 here and 0.5 under PingPong.
        case WrapMode::Loop: return EvaluateInside(first.time + Mathf::Repeat(time - first.time, span));
        case WrapMode::PingPong: return EvaluateInside(first.time + Mathf::PingPong(time - first.time, span));
        default: return before ? first.value : last.value;
    }
}

float AnimationCurve::EvaluateInside(float time) const {
    // First key after time; the segment runs from the key before it.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == _keys.begin()) return _keys.front().value;
    // Also the case of a time exactly on the last key, which has no segment after it.
    if (next == _keys.end()) return _keys.back().value;
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // An infinite tangent marks a step: the value holds until the next key. Without this check, a
    // zero weight times infinity would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite weights. Halfway, at s = 0.5, they are 0.5, 0.125, 0.5 and -0.125, so equal
    // tangents cancel and the result is the mean of the two values.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace Engine
