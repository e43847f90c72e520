#pragma once
// Snaps the play space by `_snapRotateAngle` degrees when a tracked hand swipes sideways with a pinch:
// one instance of the swipe graph per hand (its Hand parameter Left or Right) gives the gesture, and its
// variables "Swipe Direction" and "Pinch Distance". Each frame, the left hand and then the right may snap
// once their cooldown (unscaled time) has run out, when all of these hold: the hand is tracked (tracking
// level not None), it has not held anything for `_minTimeSinceGrab` real seconds, it has opened its pinch
// beyond ReleasePinchDistance since its last snap, its graph holds on the newest body frame, and the
// swipe's share along the head's right (flattened) is at least `_minSwipeHorizontalDot`. A swipe toward
// the head's right turns by -angle (left by +angle); the cooldown then runs `_cooldown` seconds.
//
// The graph instances and the grab monitor live while it is enabled. A graph missing or without the two
// variables is logged and the snap stays off; a missing service leaves it idle. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/transforms/Direction.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/IVariable.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/locomotion/IPlaySpaceRotation.h"
#include "packages/scene/user/IUserInfo.h"

namespace Snippets {

class HandTrackingSnapRotation final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* SwipeDirectionName = "Swipe Direction";
    static constexpr const char* PinchDistanceName = "Pinch Distance";
    // A pinch opened beyond this (metres) re-arms the hand after a snap.
    static constexpr float ReleasePinchDistance = 0.0175f;

    HandTrackingSnapRotation();
    static void CopyFields(const HandTrackingSnapRotation& from, HandTrackingSnapRotation& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    Engine::Handle<Verrin::Gestures::BehaviorGraph> _behaviorGraph;
    float _cooldown = 0.2f;
    float _minTimeSinceGrab = 0.5f;
    float _minSwipeHorizontalDot = 0.5f;
    float _snapRotateAngle = 60.0f;

    // Services (the container fills them).
    void SetServices(Engine::Ref<Verrin::Scene::User::IUserInfo> userInfo, std::shared_ptr<Verrin::Entities::UserEntities> userEntities,
                     std::shared_ptr<Verrin::Gestures::IUserHistory> userHistory,
                     std::shared_ptr<Verrin::Locomotion::IPlaySpaceRotation> playSpaceRotation,
                     std::shared_ptr<Verrin::Input::IHandTrackingInput> handTrackingInput);

    bool HasPerformedGesture(Verrin::Input::InputSource hand) const noexcept {
        return hand == Verrin::Input::InputSource::LeftHand ? _left.hasPerformedGestureFlag : _right.hasPerformedGestureFlag;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct HandState {
        Verrin::Gestures::BehaviorGraphInstance graph;
        Verrin::Gestures::VariablePtr<Verrin::Common::Direction> direction;
        Verrin::Gestures::VariablePtr<float> pinchDistance;
        float cooldownTime = 0.0f;
        bool hasPerformedGestureFlag = false;
    };

    bool MakeInstance(HandState& hand, bool left);
    bool CheckHand(HandState& hand, Verrin::Input::InputSource source);

    Engine::Ref<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Verrin::Gestures::IUserHistory> _userHistory;
    std::shared_ptr<Verrin::Locomotion::IPlaySpaceRotation> _playSpaceRotation;
    std::shared_ptr<Verrin::Input::IHandTrackingInput> _handTrackingInput;
    HandState _left;
    HandState _right;
    bool _monitoring = false;
};

} // namespace Snippets
