/*
 * Turns one frame's curl readings into five animator floats. Injection supplies the animator, the
 * input and the hand entity, Awake builds one moving average per finger, and each pose then
 * combines them. The five fingers share one floor, computed from the unsmoothed curls, while their
 * own values pass through the averages.
 */
#include "game/punches/HandFingerCurlsPoser.h"

#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace Verrin::WildWeave::User {

const std::array<int32_t, 5>& HandFingerCurlsPoser::FingerAnimParameterIDs() {
    static const std::array<int32_t, 5> ids{
        Engine::Animator::StringToHash("Thumb"), Engine::Animator::StringToHash("Index"),
        Engine::Animator::StringToHash("Middle"), Engine::Animator::StringToHash("Ring"),
        Engine::Animator::StringToHash("Pinky")};
    return ids;
}

void HandFingerCurlsPoser::InjectMembers(Engine::DI::Injector& in) {
    std::shared_ptr<Engine::Animator> animator;
    in(animator);
    _handAnimator = Engine::Handle<Engine::Animator>(animator.get());
    in(_inputSource);
    in(_fingerCurlsInput);
    in(_handEntity);
}

void HandFingerCurlsPoser::Awake() {
    // The smoothing amount is read here, so a later change to it does not reach averages already
    // built.
    _fingerAverages.clear();
    _fingerAverages.reserve(5);
    for (int i = 0; i < 5; ++i) _fingerAverages.emplace_back(_fingerSmoothingAmount);
}

void HandFingerCurlsPoser::PoseFingers() {
    Engine::Animator* animator = _handAnimator.Get();
    // Until Awake has filled the averages the size test fails, which keeps the loop below from
    // indexing an empty vector.
    if (animator == nullptr || !animator->enabled() || _fingerCurlsInput == nullptr || _fingerAverages.size() != 5)
        return;
    bool isValid = false;
    const Input::FingerCurls& curls = _fingerCurlsInput->TryGetState(_inputSource, isValid);
    if (!isValid) return;
    const bool forceClosed = _handEntity.Has<::WildWeave::HandIsBeingUsedComponent>();

    // The sum of five is divided by four: four curled fingers already count as a closed hand.
    float sum = 0.0f;
    // The curve shapes only the closedness behind the floor; the samples fed to the averages stay
    // uncurved.
    for (int i = 0; i < 5; ++i) sum += _curlCurve.Evaluate(curls[i]);
    const float averageCurl = Engine::Mathf::Clamp01(sum * 0.25f);
    const float floor = (1.0f - averageCurl) * _minCurlForIdle;

    const std::array<int32_t, 5>& ids = FingerAnimParameterIDs();
    for (int i = 0; i < 5; ++i) {
        const float sample = forceClosed ? 1.0f : curls[i];
        const float smoothed = _fingerAverages[static_cast<std::size_t>(i)].GetAverage(sample);
        // Maps 0..1 onto floor..1: with a floor of 0.15, a smoothed curl of 0.5 gives 0.575, and 1
        // gives 1 whatever the floor.
        animator->SetFloat(ids[static_cast<std::size_t>(i)], floor + Engine::Mathf::Clamp01(smoothed) * (1.0f - floor));
    }
}

} // namespace Verrin::WildWeave::User
