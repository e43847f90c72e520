#pragma once
// Running in place: each hand's speed averaged over a short window of samples, and the run multiplier
// that eases toward the two hands' mean while both swing fast and falls back when they stop. Shared by
// the modes that speed up with an arm swing.
#include <vector>

#include "engine/math/Vector3.h"

namespace Verrin::Locomotion {

struct RunSpeed {
    struct SpeedMultiplier {
        float Time = 0.0f;  // pause-aware unscaled time of the sample
        float Value = 0.0f; // hand speed, metres per second
    };

    // The tuning of the component that runs it, which holds the defaults.
    struct Settings {
        float minThreshold;
        float maxThreshold;
        float timeToAvgSamples;
        float avgMultiplier;
        float lerpSpeed;
        float slowDownLerpSpeed;
    };

    // Adds the hand's speed since lastPosition (clamped to 0..maxThreshold; none while no time passed),
    // drops samples older than the window and returns the window's mean. lastPosition becomes position.
    static float Sample(const Settings& settings, Engine::Vector3 position, Engine::Vector3& lastPosition,
                        std::vector<SpeedMultiplier>& samples, float now, float deltaTime);
    // The next run multiplier from the previous one and both hands' mean speeds.
    static float Next(const Settings& settings, float previousRunSpeed, float leftSpeed, float rightSpeed,
                      float unscaledDeltaTime);
};

} // namespace Verrin::Locomotion
