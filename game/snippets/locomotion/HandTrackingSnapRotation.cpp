/*
 * Evaluates one swipe graph instance per hand each frame and turns the play space when a swipe
 * passes a chain of checks. OnEnable creates the instances and starts the grab monitor, Update
 * applies the cooldowns, and CheckHand decides and performs the snap. Each hand keeps its own
 * cooldown and re-arm flag, so a snap by one does not hold back the other. OnDisable releases the
 * instances and balances the monitor's start.
 */
#include "game/snippets/locomotion/HandTrackingSnapRotation.h"

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/components/InteractionComponents.h"

namespace Snippets {

using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using Verrin::Input::InputSource;
using GrabMonitor = ::WildWeave::EntityComponentRemoveMonitor<IsGrabbingComponent>;

HandTrackingSnapRotation::HandTrackingSnapRotation() {
    static const bool registered =
        (Engine::ComponentTypes::Register<HandTrackingSnapRotation>(&HandTrackingSnapRotation::CopyFields), true);
    (void)registered;
}

// Copies editor data only; graph instances, cooldowns and flags belong to the single component and
// must not be shared.
void HandTrackingSnapRotation::CopyFields(const HandTrackingSnapRotation& from, HandTrackingSnapRotation& to) {
    to._behaviorGraph = from._behaviorGraph;
    to._cooldown = from._cooldown;
    to._minTimeSinceGrab = from._minTimeSinceGrab;
    to._minSwipeHorizontalDot = from._minSwipeHorizontalDot;
    to._snapRotateAngle = from._snapRotateAngle;
}

void HandTrackingSnapRotation::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userInfo);
    in.Optional(_userEntities);
    in.Optional(_userHistory);
    in.Optional(_playSpaceRotation);
    in.Optional(_handTrackingInput);
}

void HandTrackingSnapRotation::SetServices(Engine::Ref<Verrin::Scene::User::IUserInfo> userInfo,
                                           std::shared_ptr<Verrin::Entities::UserEntities> userEntities,
                                           std::shared_ptr<Verrin::Gestures::IUserHistory> userHistory,
                                           std::shared_ptr<Verrin::Locomotion::IPlaySpaceRotation> playSpaceRotation,
                                           std::shared_ptr<Verrin::Input::IHandTrackingInput> handTrackingInput) {
    _userInfo = std::move(userInfo);
    _userEntities = std::move(userEntities);
    _userHistory = std::move(userHistory);
    _playSpaceRotation = std::move(playSpaceRotation);
    _handTrackingInput = std::move(handTrackingInput);
}

// Returns true only when the graph exists and both variables were found. After a failure the
// variables are null, or were never set, and CheckHand refuses the hand on that.
bool HandTrackingSnapRotation::MakeInstance(HandState& hand, bool left) {
    const Verrin::Gestures::BehaviorGraph* graph = _behaviorGraph.Get();
    if (graph == nullptr || graph->GraphAsset() == nullptr) return false;
    hand.graph = graph->CreateInstance();
    hand.graph.SetProperty(left ? Verrin::Common::Hand::Left : Verrin::Common::Hand::Right);
    // A variable of the wrong type throws. Clearing both pointers makes that case look like a
    // missing variable, so the caller has one failure to handle.
    try {
        hand.direction = hand.graph.GetProperty<Verrin::Common::Direction>(SwipeDirectionName);
        hand.pinchDistance = hand.graph.GetProperty<float>(PinchDistanceName);
    } catch (const Engine::InvalidCastException&) {
        hand.direction.reset();
        hand.pinchDistance.reset();
    }
    return hand.direction != nullptr && hand.pinchDistance != nullptr;
}

void HandTrackingSnapRotation::OnEnable() {
    // The right hand is not tried when the left one fails.
    const bool made = MakeInstance(_left, true) && MakeInstance(_right, false);
    if (!made)
        Engine::Log::Error(std::string("HandTrackingSnapRotation needs a swipe graph with \"") + SwipeDirectionName + "\" and \"" +
                               PinchDistanceName + "\"; snapping by hand stays off.",
                           &sceneObject());
    GrabMonitor::StartMonitoring();
    // Remembers the start, so OnDisable stops the monitor exactly once for it.
    _monitoring = true;
}

void HandTrackingSnapRotation::OnDisable() {
    // The variables came from the graph instance, so they are let go before it is destroyed.
    // Cooldown and re-arm flag are left as they are.
    for (HandState* hand : {&_left, &_right}) {
        hand->direction.reset();
        hand->pinchDistance.reset();
        if (hand->graph.IsValid()) hand->graph.Destroy();
        hand->graph = Verrin::Gestures::BehaviorGraphInstance();
    }
    if (_monitoring) GrabMonitor::StopMonitoring();
    _monitoring = false;
}

void HandTrackingSnapRotation::Update() {
    const float now = Engine::Time::unscaledTime();
    // CheckHand is not called during the cooldown, so an opened pinch is not noticed until then
    // either. With a snap at 10.0 s and a cooldown of 0.2, the hand is looked at again after 10.2
    // s.
    if (now > _left.cooldownTime && CheckHand(_left, InputSource::LeftHand)) _left.cooldownTime = now + _cooldown;
    if (now > _right.cooldownTime && CheckHand(_right, InputSource::RightHand)) _right.cooldownTime = now + _cooldown;
}

// Returns true only if it rotated the play space, which is what starts the cooldown. The cheap
// refusals come first and the graph is evaluated last.
bool HandTrackingSnapRotation::CheckHand(HandState& hand, InputSource source) {
    if (!hand.graph.IsValid() || hand.direction == nullptr || hand.pinchDistance == nullptr) return false;
    Verrin::Scene::User::IUserInfo* user = _userInfo.Get();
    if (user == nullptr || user->Head() == nullptr || !_userEntities || !_userHistory || !_playSpaceRotation || !_handTrackingInput)
        return false;
    if (_handTrackingInput->GetTrackingLevel(source) == Verrin::Input::HandTrackingLevel::None) return false;
    const Verrin::Entities::Entity handEntity = source == InputSource::LeftHand ? _userEntities->LeftHand : _userEntities->RightHand;
    // Keeps the motion of letting go from counting as a swipe: with a limit of 0.5, a hand that
    // held something 0.3 s ago is refused.
    if (!handEntity.IsNull() && GrabMonitor::GetRealTimeSinceEntityHadComponent(handEntity) < _minTimeSinceGrab) return false;

    const Verrin::Gestures::UserFrame& frame = _userHistory->GetFrame(0.0f);
    // One pinch gives one snap. Once the pinch has opened far enough, the check goes on in the
    // same frame.
    if (hand.hasPerformedGestureFlag) {
        if (hand.pinchDistance->GetValue(frame) > ReleasePinchDistance)
            hand.hasPerformedGestureFlag = false;
        else
            return false;
    }
    if (!hand.graph.Evaluate(frame)) return false;

    const Engine::Vector3 swipe = Engine::Vector3(hand.direction->GetValue(frame)).normalized();
    Engine::Vector3 headRight = user->Head()->Transform().right();
    // Flattening takes the head's tilt out. The swipe keeps its vertical part, so a mostly upward
    // swipe such as (0.28, 0.96, 0) scores only 0.28 and fails a limit of 0.5.
    headRight.y = 0.0f;
    const float d = Engine::Vector3::Dot(swipe, headRight.normalized());
    if (std::fabs(d) < _minSwipeHorizontalDot) return false;
    // For a swipe of (0.8, 0.6, 0) with head right (1, 0, 0), d is 0.8 and the turn is -60 degrees
    // at the default angle; the mirrored swipe gives d = -0.8 and +60.
    _playSpaceRotation->Rotate(-(d > 0.0f ? 1.0f : -1.0f) * _snapRotateAngle);
    hand.hasPerformedGestureFlag = true;
    return true;
}

} // namespace Snippets
