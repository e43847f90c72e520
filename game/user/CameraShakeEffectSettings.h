#pragma once
// One camera shake: how long it runs, its intensity over normalised time 0..1 and a multiplier
// (edited from 0.01 to 1).
#include <utility>

#include "engine/math/AnimationCurve.h"

namespace Verrin::WildWeave::User {

struct CameraShakeEffectSettings {
    float Duration = 0.0f;
    Engine::AnimationCurve IntensityCurve;
    float IntensityMultiplier = 1.0f;

    CameraShakeEffectSettings() = default;
    CameraShakeEffectSettings(float duration, Engine::AnimationCurve intensityCurve, float intensityMultiplier)
        : Duration(duration), IntensityCurve(std::move(intensityCurve)), IntensityMultiplier(intensityMultiplier) {}
};

} // namespace Verrin::WildWeave::User
