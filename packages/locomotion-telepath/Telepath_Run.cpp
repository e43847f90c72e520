#include "packages/locomotion-telepath/Telepath_Run.h"

#include "engine/core/MainThread.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::Locomotion {

using Engine::Vector3;

void Telepath_Run::InjectMembers(Engine::DI::Injector& in) {
    WW_ASSERT_MAIN_THREAD("Telepath_Run::InjectMembers");
    in(_userInfo);
}

void Telepath_Run::Start() { _telepathInstance = GetComponent<Telepath>(); }

float Telepath_Run::Sample(const RunSpeed::Settings& settings, Common::IHasTransform* hand, Vector3& lastPosition,
                           std::vector<SpeedMultiplier>& samples, float now, float deltaTime) {
    // In the root's own space: the rig turning or moving carries the hands along without swinging them.
    const Vector3 position = hand != nullptr ? hand->Transform().localPosition() : lastPosition;
    return RunSpeed::Sample(settings, position, lastPosition, samples, now, deltaTime);
}

void Telepath_Run::Update() {
    Telepath* mode = _telepathInstance.Get();
    if (mode == nullptr) return;
    Common::IHasTransform* left = _userInfo != nullptr ? _userInfo->LeftHand() : nullptr;
    Common::IHasTransform* right = _userInfo != nullptr ? _userInfo->RightHand() : nullptr;
    if (!mode->IsUserMoving()) {
        _previousRunSpeed = 0.0f;
        mode->SetRunSpeedMultiplier(0.0f);
        // Kept current, so the first sample of the next movement spans one frame, not the idle time.
        if (left != nullptr) _lastLeftPos = left->Transform().localPosition();
        if (right != nullptr) _lastRightPos = right->Transform().localPosition();
        return;
    }
    mode->SetRunSpeedMultiplier(0.0f);

    // Pause-aware: no time passes while the game is paused, and then no speed is measured.
    const float deltaTime = Common::VerrinTime::unscaledDeltaTime().Value;
    const float now = Common::VerrinTime::unscaledTime();
    const RunSpeed::Settings settings{minThreshold, maxThreshold, timeToAvgSamples, avgMultiplier, lerpSpeed,
                                      slowDownLerpSpeed};
    const float a = Sample(settings, left, _lastLeftPos, _lastSpeedsLeft, now, deltaTime);
    const float b = Sample(settings, right, _lastRightPos, _lastSpeedsRight, now, deltaTime);
    const float run = RunSpeed::Next(settings, _previousRunSpeed, a, b, Engine::Time::unscaledDeltaTime());
    mode->SetRunSpeedMultiplier(run);
    _previousRunSpeed = run;
}

} // namespace Verrin::Locomotion
