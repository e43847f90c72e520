/*
 * Turns recorded finger curls into animator parameters and steps the animator by hand.
 * SetReferences supplies the smoothing length, Initialize builds the averages from it, and
 * UpdateFrame then feeds them frame by frame. The averages and the previous timestamp carry over
 * between frames, so the pose depends on the order in which frames are shown.
 */
#include "packages/gestures/preview/PreviewUserFingerCurlsPoser.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "packages/gestures/UserFingerCurlsFrame.h"
#include "packages/gestures/UserHistoryExtensions.h"

namespace Verrin::Gestures {

namespace {
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
} // namespace

const std::array<int32_t, 5>& PreviewUserFingerCurlsPoser::FingerAnimParameterIDs() {
    // Hashed once on first use. The order must match that of the curl values, since UpdateFrame
    // uses one index for both.
    static const std::array<int32_t, 5> ids = {Engine::Animator::StringToHash("Thumb"), Engine::Animator::StringToHash("Index"),
                                               Engine::Animator::StringToHash("Middle"), Engine::Animator::StringToHash("Ring"),
                                               Engine::Animator::StringToHash("Pinky")};
    return ids;
}

void PreviewUserFingerCurlsPoser::SetReferences(Engine::Animator* handAnimator, bool isLeft, int32_t fingerSmoothingAmount,
                                                Engine::AnimationCurve curlCurve, float minCurlForIdle) {
    // Checked before any assignment, so a throw leaves the earlier references intact. A new
    // smoothing amount takes effect at the next Initialize.
    if (fingerSmoothingAmount < 1)
        throw Engine::ArgumentOutOfRangeException("fingerSmoothingAmount", "A finger is averaged over at least one frame, not " +
                                                                               std::to_string(fingerSmoothingAmount) + ".");
    _handAnimator = handAnimator;
    _isLeft = isLeft;
    _fingerSmoothingAmount = fingerSmoothingAmount;
    _curlCurve = std::move(curlCurve);
    _minCurlForIdle = minCurlForIdle;
}

void PreviewUserFingerCurlsPoser::Initialize() {
    const int32_t n = _fingerSmoothingAmount;
    _fingerAverages.emplace(std::array<Common::MovingAverageFloat, 5>{
        Common::MovingAverageFloat(n), Common::MovingAverageFloat(n), Common::MovingAverageFloat(n),
        Common::MovingAverageFloat(n), Common::MovingAverageFloat(n)});
}

void PreviewUserFingerCurlsPoser::UpdateFrame(const UserFrame& frame) {
    if (!_fingerAverages) throw Engine::InvalidOperationException("PreviewUserFingerCurlsPoser: UpdateFrame before Initialize.");
    Engine::Animator* animator = _handAnimator.Get();
    if (animator == nullptr || !animator->enabled()) return;

    // Stepping back to an earlier frame gives 0 instead of a negative step. A disabled animator
    // returns above, so the first step after it is enabled again spans the whole gap.
    const float deltaTime = std::max(0.0f, frame.Timestamp - _prevTimestamp);
    _prevTimestamp = frame.Timestamp;

    bool isValid = false;
    const UserFingerCurlsFrame& record = AdditionalFrameDataExtensions::TryGetAdditionalData<UserFingerCurlsFrame>(frame, isValid);
    if (!isValid) return;
    const Input::FingerCurls& curls = _isLeft ? record.LeftFingerCurls : record.RightFingerCurls;

    float curved = 0;
    for (float curl : curls.Values) curved += _curlCurve.Evaluate(curl);
    // With a linear curve and all curls at 0.4, the sum 2.0 gives averageCurl 0.5. At
    // MinCurlForIdle 0.4 the floor is 0.2, and a settled average of 0.4 becomes 0.2 + 0.4 * 0.8 =
    // 0.52.
    const float averageCurl = Clamp01(curved * 0.25f);
    const float floor = (1 - averageCurl) * _minCurlForIdle;
    for (std::size_t i = 0; i < curls.Values.size(); ++i) {
        const float average = (*_fingerAverages)[i].GetAverage(curls.Values[i]);
        animator->SetFloat(FingerAnimParameterIDs()[i], floor + Clamp01(average) * (1 - floor));
    }
    // Runs after all five parameters are set, so this step already uses the new curls.
    animator->Update(deltaTime);
}

} // namespace Verrin::Gestures
