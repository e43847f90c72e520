/*
 * Turns the movement of both tracked hands into a run speed and passes it to the locomotion mode,
 * if there is one. Each hand is sampled against its own last position and speed list. Both results
 * and the previous run speed then give the new value, which is kept for the next frame.
 */
#include "game/snippets/hands/FreeMovementRun.h"

#include "engine/input/InputTracking.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/VerrinTime.h"

namespace VERRIN::CODE::Snippets {

using Engine::Vector3;
using Verrin::Common::VerrinTime;

void FreeMovementRun::Update() {
    Verrin::Locomotion::ILocomotion* locomotion = _locomotion.Get();
    if (locomotion == nullptr) return;
    locomotion->SetRunSpeedMultiplier(0.0f);

    using Verrin::Locomotion::RunSpeed;
    // Filled by position, so the order must match the members of RunSpeed::Settings. It is built
    // anew each frame, so changed fields take effect at once.
    const RunSpeed::Settings settings{minThreshold, maxThreshold, timeToAvgSamples, avgMultiplier, lerpSpeed,
                                      slowDownLerpSpeed};
    // No time passes while the game is paused, and then no speed is measured.
    const float deltaTime = VerrinTime::unscaledDeltaTime().Value;
    const float now = VerrinTime::unscaledTime();
    const float a = RunSpeed::Sample(settings, Engine::InputTracking::GetLocalPosition(Engine::XRNode::LeftHand),
                                     _lastLeftPos, _lastSpeedsLeft, now, deltaTime);
    const float b = RunSpeed::Sample(settings, Engine::InputTracking::GetLocalPosition(Engine::XRNode::RightHand),
                                     _lastRightPos, _lastSpeedsRight, now, deltaTime);
    const float run = RunSpeed::Next(settings, _previousRunSpeed, a, b, Engine::Time::unscaledDeltaTime());
    locomotion->SetRunSpeedMultiplier(run);
    _previousRunSpeed = run;
}

} // namespace VERRIN::CODE::Snippets
