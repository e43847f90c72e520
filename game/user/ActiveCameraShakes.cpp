/*
 * Reduces the running shakes to one intensity and ages them; callers read the intensity before
 * ageing.
 */
#include "game/user/ActiveCameraShakes.h"

namespace Verrin::WildWeave::User {

float ActiveCameraShakes::CombinedIntensity() const {
    float strongest = 0.0f;
    for (const ActiveCameraShake& shake : _shakes) {
        const CameraShakeEffectSettings& settings = shake.effectSettings;
        // A shake without duration is at its end at once rather than at 0 / 0.
        const float t = settings.Duration > 0.0f ? shake.timer / settings.Duration : 1.0f;
        // Timer 1 of Duration 4 gives t = 0.25; a curve value of 0.8 there with multiplier 0.5
        // gives 0.4.
        const float intensity = settings.IntensityMultiplier * settings.IntensityCurve.Evaluate(t);
        if (intensity > strongest) strongest = intensity;
    }
    return strongest;
}

void ActiveCameraShakes::Age(float deltaTime) {
    // Walks from the back because an erase shifts only the later elements, which have been visited
    // already.
    for (std::size_t i = _shakes.size(); i-- > 0;) {
        ActiveCameraShake& shake = _shakes[i];
        shake.timer += deltaTime;
        if (shake.timer > shake.effectSettings.Duration) _shakes.erase(_shakes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace Verrin::WildWeave::User
