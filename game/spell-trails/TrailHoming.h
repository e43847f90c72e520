#pragma once
// The flight every spell trail shares, so that the particle trails and the single-object trails move
// alike: a goal that holds on a point in the room, then slides onto the hand, and a step towards it that
// wobbles a little (less near the goal) and never overshoots. Draws come from the caller's generator, so
// a seeded trail repeats exactly. Main thread only.
#include "engine/core/RandomGenerator.h"
#include "engine/math/Vector3.h"

namespace WildWeave {

struct TrailHoming {
    static constexpr float DefaultDelayUntilFollowHand = 0.5f;
    static constexpr float DefaultTransitionDuration = 1.0f;
    // The wobble's radius, and the distance below which it shrinks with the distance.
    static constexpr float JitterRadius = 0.02f;
    static constexpr float NearDistance = 0.1f;

    // The goal `elapsed` seconds into the flight: the generated target until `delay`, then a lerp onto
    // the hand over `transition` seconds, then the hand. A transition of 0 or less jumps at `delay`.
    static Engine::Vector3 Goal(Engine::Vector3 generatedTarget, Engine::Vector3 hand, float elapsed, float delay,
                                float transition);
    // One frame's move of `current` towards `target` plus the wobble, by at most deltaTime x stepFactor.
    static Engine::Vector3 Step(Engine::Vector3 current, Engine::Vector3 target, float deltaTime, float stepFactor,
                                Engine::RandomGenerator& random);
    // A point inside (or on) the unit sphere, uniform by volume.
    static Engine::Vector3 InsideUnitSphere(Engine::RandomGenerator& random);
    // A trail's own speed: 0.85 +- 0.4.
    static float RandomSpeed(Engine::RandomGenerator& random);
};

} // namespace WildWeave
