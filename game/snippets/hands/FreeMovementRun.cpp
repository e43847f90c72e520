#include "game/snippets/hands/FreeMovementRun.h"

#include <algorithm>

#include "engine/input/InputTracking.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/VerrinTime.h"

namespace VERRIN::CODE::Snippets {

using Engine::Mathf;
using Engine::Vector3;
using Verrin::Common::VerrinTime;

void FreeMovementRun::Run() {
    WiredComponent::Run();
    _locomotionComponent = dynamic_cast<Engine::Component*>(_locomotion);
}

float FreeMovementRun::Sample(Vector3 position, Vector3& lastPosition, std::vector<SpeedMultiplier>& samples, float now,
                              float deltaTime) const {
    // No time passes while the game is paused, and then no speed is measured.
    const float speed =
        Mathf::Clamp((position - lastPosition).magnitude() / VerrinTime::SafeFloat(deltaTime), 0.0f, maxThreshold);
    lastPosition = position;
    samples.push_back({now, speed});
    std::erase_if(samples, [&](const SpeedMultiplier& s) { return s.Time < now - timeToAvgSamples; });
    float sum = 0.0f;
    for (const SpeedMultiplier& s : samples) sum += s.Value;
    return samples.empty() ? 0.0f : sum / static_cast<float>(samples.size());
}

void FreeMovementRun::Update() {
    if (_locomotion == nullptr || _locomotionComponent.Get() == nullptr) return;
    _locomotion->SetRunSpeedMultiplier(0.0f);

    const float deltaTime = VerrinTime::unscaledDeltaTime().Value;
    const float now = VerrinTime::unscaledTime();
    const float a = Sample(Engine::InputTracking::GetLocalPosition(Engine::XRNode::LeftHand), _lastLeftPos,
                           _lastSpeedsLeft, now, deltaTime);
    const float b = Sample(Engine::InputTracking::GetLocalPosition(Engine::XRNode::RightHand), _lastRightPos,
                           _lastSpeedsRight, now, deltaTime);

    const float unscaledDelta = Engine::Time::unscaledDeltaTime();
    float run;
    if (a >= minThreshold && b >= minThreshold) {
        const float goal = (a + b) * 0.5f * avgMultiplier;
        const float rate = goal > _previousRunSpeed ? lerpSpeed : slowDownLerpSpeed;
        run = _previousRunSpeed + (goal - _previousRunSpeed) * Mathf::Clamp01(rate * unscaledDelta);
    } else {
        run = _previousRunSpeed - _previousRunSpeed * Mathf::Clamp01(slowDownLerpSpeed * unscaledDelta);
    }
    _locomotion->SetRunSpeedMultiplier(run);
    _previousRunSpeed = run;
}

} // namespace VERRIN::CODE::Snippets
