#include "engine/animation/AnimationClip.h"

#include <cmath>

#include "engine/base/Exceptions.h"

namespace Engine {

AnimationClip* AnimationClip::Create(std::string name, float length, bool isLooping) {
    if (!std::isfinite(length) || length < 0.0f)
        throw ArgumentOutOfRangeException("length", "A clip's length must be finite and 0 or more.");
    return new AnimationClip(std::move(name), length, isLooping);
}

} // namespace Engine
