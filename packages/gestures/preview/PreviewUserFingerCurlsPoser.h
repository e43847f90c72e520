#pragma once
// Poses a hand model's fingers from the finger curls of the frames it is shown, through the float
// parameters "Thumb", "Index", "Middle", "Ring" and "Pinky" of the hand's animator, which it then
// advances by the time between shown frames (never less than 0). It works only while that animator is
// enabled, so it never fights PreviewUserHandTrackingAnimator, which disables it while tracked joints
// drive the bones.
//
// Per frame with a valid finger-curl record (the left hand's curls for a left hand): averageCurl is
// the sum of the five curls, each through the curl curve, times 0.25, clamped to 0..1 (so four closed
// fingers already count as a closed hand); each finger's raw curl goes into its moving average of the
// last FingerSmoothingAmount frames, and its parameter is floor + clamp01(average) (1 - floor) with
// floor = (1 - averageCurl) MinCurlForIdle: an open hand keeps its fingers relaxed at MinCurlForIdle,
// and the floor vanishes as the hand closes. A frame without a record only moves the previous time.
//
// Initialize (the container's initialise step) makes the moving averages; UpdateFrame before it throws
// InvalidOperationException. Main thread only.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/di/IInitializable.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/collections/MovingAverageFloat.h"
#include "packages/gestures/preview/IUserFrameTickable.h"

namespace Verrin::Gestures {

class PreviewUserFingerCurlsPoser : public Engine::SceneComponent,
                                    public Engine::DI::IInitializable,
                                    public IUserFrameTickable {
public:
    static constexpr float DefaultMinCurlForIdle = 0.4f;
    // The animator parameter ids of the five fingers, thumb first.
    static const std::array<int32_t, 5>& FingerAnimParameterIDs();

    // Editor data. A smoothing of less than one frame throws ArgumentOutOfRangeException.
    void SetReferences(Engine::Animator* handAnimator, bool isLeft, int32_t fingerSmoothingAmount,
                       Engine::AnimationCurve curlCurve, float minCurlForIdle = DefaultMinCurlForIdle);

    void Initialize() override;
    void UpdateFrame(const UserFrame& frame) override;

private:
    Engine::Handle<Engine::Animator> _handAnimator;
    bool _isLeft = false;
    int32_t _fingerSmoothingAmount = 1;
    float _minCurlForIdle = DefaultMinCurlForIdle;
    Engine::AnimationCurve _curlCurve;
    float _prevTimestamp = 0;
    std::optional<std::array<Common::MovingAverageFloat, 5>> _fingerAverages;
};

} // namespace Verrin::Gestures
