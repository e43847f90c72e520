#pragma once
// The clip an agent action plays, with its fades in and out (seconds). In data-asset JSON:
// {"AnimationClip": <clip asset key or null>, "FadeInDuration": s, "FadeOutDuration": s}; parts left
// out keep their values, a key that names no loaded clip or a fade below 0 refuses the asset.
#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Handle.h"

namespace Verrin::WildWeave {

struct AnimationPlayContainer {
    Engine::Handle<Engine::AnimationClip> AnimationClip;
    float FadeInDuration = 0.25f;
    float FadeOutDuration = 0.25f;

    AnimationPlayContainer() = default;
    AnimationPlayContainer(Engine::AnimationClip* animationClip, float fadeInDuration, float fadeOutDuration)
        : AnimationClip(animationClip), FadeInDuration(fadeInDuration), FadeOutDuration(fadeOutDuration) {}
};

void ReadAnimationPlayContainer(const nlohmann::json& json, AnimationPlayContainer& into);

} // namespace Verrin::WildWeave
