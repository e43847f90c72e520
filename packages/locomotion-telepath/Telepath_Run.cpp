#include "packages/locomotion-telepath/Telepath_Run.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::Locomotion {

using Engine::Mathf;
using Engine::Vector3;

void Telepath_Run::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void Telepath_Run::Start() { _telepathInstance = GetComponent<Telepath>(); }

float Telepath_Run::Sample(Common::IHasTransform* hand, Vector3& lastPosition, std::vector<SpeedMultiplier>& samples,
                           float now, float deltaTime) {
    Vector3 position = lastPosition;
    if (hand != nullptr && _userInfo != nullptr)
        position = hand->Transform().position() - _userInfo->Transform().position();
    const float speed =
        Mathf::Clamp((position - lastPosition).magnitude() / Common::VerrinTime::SafeFloat(deltaTime), 0.0f, maxThreshold);
    lastPosition = position;
    samples.push_back({now, speed});
    std::erase_if(samples, [&](const SpeedMultiplier& s) { return s.Time < now - timeToAvgSamples; });
    float sum = 0.0f;
    for (const SpeedMultiplier& s : samples) sum += s.Value;
    return samples.empty() ? 0.0f : sum / static_cast<float>(samples.size());
}

void Telepath_Run::Update() {
    Telepath* mode = _telepathInstance.Get();
    if (mode == nullptr) return;
    if (!mode->IsUserMoving()) {
        _previousRunSpeed = 0.0f;
        mode->SetRunSpeedMultiplier(0.0f);
        return;
    }
    mode->SetRunSpeedMultiplier(0.0f);

    // Pause-aware: no time passes while the game is paused, and then no speed is measured.
    const float deltaTime = Common::VerrinTime::unscaledDeltaTime().Value;
    const float now = Common::VerrinTime::unscaledTime();
    Common::IHasTransform* left = _userInfo != nullptr ? _userInfo->LeftHand() : nullptr;
    Common::IHasTransform* right = _userInfo != nullptr ? _userInfo->RightHand() : nullptr;
    const float a = Sample(left, _lastLeftPos, _lastSpeedsLeft, now, deltaTime);
    const float b = Sample(right, _lastRightPos, _lastSpeedsRight, now, deltaTime);

    const float unscaledDelta = Engine::Time::unscaledDeltaTime();
    float run;
    if (a >= minThreshold && b >= minThreshold) {
        const float goal = (a + b) * 0.5f * avgMultiplier;
        const float rate = goal > _previousRunSpeed ? lerpSpeed : slowDownLerpSpeed;
        run = _previousRunSpeed + (goal - _previousRunSpeed) * Mathf::Clamp01(rate * unscaledDelta);
    } else {
        run = _previousRunSpeed - _previousRunSpeed * Mathf::Clamp01(slowDownLerpSpeed * unscaledDelta);
    }
    mode->SetRunSpeedMultiplier(run);
    _previousRunSpeed = run;
}

} // namespace Verrin::Locomotion
