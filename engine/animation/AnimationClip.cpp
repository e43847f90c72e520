/*
 * Checks a clip's data before storing it, so a refused length, event or curve leaves the clip as
 * it was. Event times are measured against the length held at that moment, so the length has to be
 * set first. Curves are looked up by name.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {

// Zero passes; the finite test also turns away NaN, which the comparison alone would let through.
void CheckLength(float length) {
    if (!std::isfinite(length) || length < 0.0f)
        throw ArgumentOutOfRangeException("length", "A clip's length must be finite and 0 or more.");
}

} // namespace

AnimationClip* AnimationClip::Create(std::string name, float length, bool isLooping) {
    CheckLength(length);
    return new AnimationClip(std::move(name), length, isLooping);
}

void AnimationClip::SetLength(float length) {
    CheckLength(length);
    _length = length;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    if (event.functionName.empty()) throw ArgumentException("An animation event needs a function name.", "event");
    if (!std::isfinite(event.time) || event.time < 0.0f || event.time > _length)
        throw ArgumentOutOfRangeException("event", "An animation event's time must lie within the clip.");
    // The insert goes after events of the same time: adding 0.5 to 0.2, 0.5, 0.9 lands at index 2.
    const auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

void AnimationClip::SetCurve(std::string propertyName, AnimationCurve curve) {
    if (propertyName.empty()) throw ArgumentException("An animated property needs a name.", "propertyName");
    for (auto& [name, existing] : _curves)
        if (name == propertyName) {
            existing = std::move(curve);
            return;
        }
    _curves.emplace_back(std::move(propertyName), std::move(curve));
}

// The pointer reaches into the vector, so adding a curve or clearing them can leave it dangling.
const AnimationCurve* AnimationClip::FindCurve(std::string_view propertyName) const noexcept {
    for (const auto& [name, curve] : _curves)
        if (name == propertyName) return &curve;
    return nullptr;
}

} // namespace Engine
