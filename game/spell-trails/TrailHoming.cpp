/*
 * Computes where a trail should head and how far it gets in one frame, without keeping state:
 * callers pass in time, positions and generator.
 */
#include "game/spell-trails/TrailHoming.h"

#include <algorithm>

namespace WildWeave {

using Engine::Vector3;

Vector3 TrailHoming::Goal(Vector3 generatedTarget, Vector3 hand, float elapsed, float delay, float transition) {
    if (elapsed < delay) return generatedTarget;
    // With delay 0.5 and transition 1, elapsed 1.0 gives t = 0.5; the test for 0 avoids a division
    // by zero.
    const float t = transition > 0.0f ? std::clamp((elapsed - delay) / transition, 0.0f, 1.0f) : 1.0f;
    return Vector3::Lerp(generatedTarget, hand, t);
}

Vector3 TrailHoming::Step(Vector3 current, Vector3 target, float deltaTime, float stepFactor, Engine::RandomGenerator& random) {
    const float distance = Vector3::Distance(current, target);
    Vector3 jitter = InsideUnitSphere(random) * JitterRadius;
    // At distance 0.05 the factor is 0.1, which cuts the radius from 0.02 to 0.002.
    if (distance < NearDistance) jitter *= 2.0f * distance;
    return Vector3::MoveTowards(current, target + jitter, deltaTime * stepFactor);
}

Vector3 TrailHoming::InsideUnitSphere(Engine::RandomGenerator& random) {
    // Rejection from the enclosing cube: about half of the draws land inside.
    for (;;) {
        const Vector3 p(random.NextFloat() * 2.0f - 1.0f, random.NextFloat() * 2.0f - 1.0f, random.NextFloat() * 2.0f - 1.0f);
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

float TrailHoming::RandomSpeed(Engine::RandomGenerator& random) { return 0.85f + (random.NextFloat() * 0.8f - 0.4f); }

} // namespace WildWeave
