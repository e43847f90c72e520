#pragma once
// Bends the animated hand's fingers to the player's finger curls: each finger's curl, smoothed over a
// few samples, on top of an idle floor that keeps an open hand slightly curled and vanishes as the
// whole hand closes. A hand that holds something is posed closed. Acts only while the hand's
// animation player is enabled (tracked hands drive the model directly otherwise).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/collections/MovingAverageFloat.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"

namespace Verrin::WildWeave::User {

class HandFingerCurlsPoser : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // "Thumb", "Index", "Middle", "Ring", "Pinky": finger 0 to 4.
    static const std::array<int32_t, 5>& FingerAnimParameterIDs();

    void InjectMembers(Engine::DI::Injector& injector) override;

    // Editor data, set before the component wakes.
    void SetFingerSmoothingAmount(int32_t samples) { _fingerSmoothingAmount = samples; }
    void SetMinCurlForIdle(float value) noexcept { _minCurlForIdle = value; }
    void SetCurlCurve(Engine::AnimationCurve curve) { _curlCurve = std::move(curve); }

    // One frame's posing; Update calls it.
    void PoseFingers();

protected:
    void Awake() override;
    void Update() override { PoseFingers(); }

private:
    int32_t _fingerSmoothingAmount = 3;
    float _minCurlForIdle = 0.4f;
    Engine::AnimationCurve _curlCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Handle<Engine::Animator> _handAnimator;
    Input::InputSource _inputSource = Input::InputSource::RightHand;
    std::shared_ptr<Input::IFingerCurlsInput> _fingerCurlsInput;
    ::Verrin::Entities::Entity _handEntity;
    std::vector<Common::MovingAverageFloat> _fingerAverages;
};

} // namespace Verrin::WildWeave::User
