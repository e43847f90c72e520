/*
 * Turns hand positions into a mean speed, and two such speeds into an eased run multiplier. It
 * holds no state: the caller keeps a last position and a sample list per hand and passes the
 * previous multiplier back in.
 */
#include "packages/locomotion/RunSpeed.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::Locomotion {

using Engine::Mathf;

float RunSpeed::Sample(const Settings& settings, Engine::Vector3 position, Engine::Vector3& lastPosition,
                       std::vector<SpeedMultiplier>& samples, float now, float deltaTime) {
    const float speed = Mathf::Clamp((position - lastPosition).magnitude() / Common::VerrinTime::SafeFloat(deltaTime),
                                     0.0f, settings.maxThreshold);
    lastPosition = position;
    samples.push_back({now, speed});
    // The sample just added carries the time now, so it survives any window that is not negative.
    std::erase_if(samples, [&](const SpeedMultiplier& s) { return s.Time < now - settings.timeToAvgSamples; });
    float sum = 0.0f;
    for (const SpeedMultiplier& s : samples) sum += s.Value;
    return samples.empty() ? 0.0f : sum / static_cast<float>(samples.size());
}

float RunSpeed::Next(const Settings& settings, float previousRunSpeed, float leftSpeed, float rightSpeed,
                     float unscaledDeltaTime) {
    // One hand below the minimum is enough to start the fall toward zero.
    if (leftSpeed >= settings.minThreshold && rightSpeed >= settings.minThreshold) {
        const float goal = (leftSpeed + rightSpeed) * 0.5f * settings.avgMultiplier;
        const float rate = goal > previousRunSpeed ? settings.lerpSpeed : settings.slowDownLerpSpeed;
        // The clamp stops a long frame from overshooting: at a rate of 5, 0.1 s closes half the
        // gap and 0.2 s or more all of it.
        return previousRunSpeed + (goal - previousRunSpeed) * Mathf::Clamp01(rate * unscaledDeltaTime);
    }
    return previousRunSpeed - previousRunSpeed * Mathf::Clamp01(settings.slowDownLerpSpeed * unscaledDeltaTime);
}

} // namespace Verrin::Locomotion
