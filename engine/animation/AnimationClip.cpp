#include "engine/animation/AnimationClip.h"

#include <cmath>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {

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

} // namespace Engine
