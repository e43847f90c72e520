#pragma once
// The shakes a handler is playing: each with the time it has run. Handlers keep their own list, so two
// handlers age their copies independently.
#include <cstddef>
#include <vector>

#include "game/user/CameraShakeEffectSettings.h"

namespace Verrin::WildWeave::User {

struct ActiveCameraShake {
    CameraShakeEffectSettings effectSettings;
    float timer = 0.0f;
};

class ActiveCameraShakes {
public:
    void Add(const CameraShakeEffectSettings& settings) { _shakes.push_back({settings, 0.0f}); }
    bool Empty() const noexcept { return _shakes.empty(); }
    std::size_t Count() const noexcept { return _shakes.size(); }
    const std::vector<ActiveCameraShake>& Shakes() const noexcept { return _shakes; }

    // The strongest shake of the moment (multiplier × curve at its normalised time); shakes are not
    // added together. 0 when none is above 0.
    float CombinedIntensity() const;
    // Adds the frame's time to every timer and drops the shakes whose timer has passed their duration.
    void Age(float deltaTime);

private:
    std::vector<ActiveCameraShake> _shakes;
};

} // namespace Verrin::WildWeave::User
