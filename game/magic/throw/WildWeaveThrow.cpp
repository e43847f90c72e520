/*
 * Turns the release of a grab into a magic throw event. Each Hand listens to the grab action and,
 * on release, decides whether the hand was fast enough; if so it stores the velocity and sets
 * DidThrow. LateUpdate then reads both hands and raises one event for a single hand, or a joint
 * one when both released close together in a similar direction. The last step drops throws from a
 * hand that was in use too recently. Injection has to come before OnEnable, which hands the
 * injected objects to the two hands.
 */
#include "game/magic/throw/WildWeaveThrow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/WildWeaveSettings.h"
#include "packages/common/math/VerrinMathGeometry.h"
#include "packages/common/transforms/RayData.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/gestures/UserDataUtils.h"
#include "packages/input/hand-tracking/HandTrackingLevel.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/InputActions.h"

namespace WildWeave {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Input::HandTrackingLevel;
using Verrin::Input::InputSource;

namespace {

using HandUseMonitor = EntityComponentRemoveMonitor<HandIsBeingUsedComponent>;

// Any source other than the left hand counts as the right one.
Verrin::Common::Hand AsHand(InputSource source) {
    return source == InputSource::LeftHand ? Verrin::Common::Hand::Left : Verrin::Common::Hand::Right;
}

} // namespace

// ---- Hand ----

WildWeaveThrow::Hand::Hand(Verrin::Input::InputSource inputSource, std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo,
                           std::shared_ptr<Verrin::Gestures::IUserHistory> userHistory,
                           std::shared_ptr<Verrin::Input::IInputAction_Boolean> grabAction,
                           std::shared_ptr<Verrin::Input::IHandTrackingInput> handTrackingInput, float minimumSpeedSqr)
    : InputSource(inputSource), _userInfo(std::move(userInfo)), _userHistory(std::move(userHistory)),
      _grabAction(std::move(grabAction)), _handTrackingInput(std::move(handTrackingInput)),
      _minimumSpeedSqr(minimumSpeedSqr) {
    // Without a grab action the hand never listens, so DidThrow is never set by a release.
    if (_grabAction == nullptr) return;
    _grabAction->AddListenerOnChange(Listener(), InputSource);
    _listening = true;
}

WildWeaveThrow::Hand::~Hand() { Dispose(); }

// The handler is bound to this object's address, so the Hand must stay where it is while
// listening. Adding and removing both build the handler here, so that they name the same listener.
Verrin::Input::BooleanInputChangeHandler WildWeaveThrow::Hand::Listener() {
    return Verrin::Input::BooleanInputChangeHandler::From<&Hand::OnGrabChanged>(this);
}

// Runs from OnDisable and again from the destructor; the flag makes the second call do nothing.
void WildWeaveThrow::Hand::Dispose() {
    if (!_listening) return;
    _listening = false;
    _grabAction->RemoveListenerOnChange(Listener(), InputSource);
}

Verrin::Scene::User::IUserHand* WildWeaveThrow::Hand::UserHand() const {
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return nullptr;
    return Verrin::Gestures::UserDataUtils::GetUserHand(*_userInfo, AsHand(InputSource));
}

Vector3 WildWeaveThrow::Hand::Position() const {
    const Verrin::Scene::User::IUserHand* hand = UserHand();
    return hand != nullptr ? hand->Palm().position() : Vector3::zero();
}

// Gives zero when the user is not loaded or the hand has no grab handler, which then counts as a
// hand at rest.
Vector3 WildWeaveThrow::Hand::Velocity() const {
    const Verrin::Scene::User::IUserHand* hand = UserHand();
    Verrin::Interaction::Handlers::IGrabHandler* grabHandler = hand != nullptr ? hand->GrabHandler() : nullptr;
    Vector3 velocity = Vector3::zero();
    Vector3 angular = Vector3::zero();
    if (grabHandler != nullptr) grabHandler->GetThrowingVelocities(velocity, angular);
    return velocity;
}

void WildWeaveThrow::Hand::OnGrabChanged(Verrin::Input::IInputAction_Boolean&, Verrin::Input::InputSource,
                                         bool isGrabbing) {
    // Stored before any early return, because CheckHand reads it from the other hand to see
    // whether that one is still holding on.
    IsGrabbing = isGrabbing;
    if (isGrabbing) return;
    const Verrin::Scene::User::IUserHand* userHand = UserHand();
    if (userHand == nullptr) return;

    // Without a hand tracking input the hand is treated as a controller.
    const HandTrackingLevel level =
        _handTrackingInput != nullptr ? _handTrackingInput->GetTrackingLevel(InputSource) : HandTrackingLevel::None;
    Vector3 throwVelocity;
    if (level == HandTrackingLevel::None) {
        // Controllers: the grab handler's estimate, against a speed that grows with the user.
        const Vector3 velocity = Velocity();
        const float scale = _userInfo->Scale();
        // Compares squares to save the root, so the scale is squared too. With a minimum speed of
        // 2 and a scale of 1.5 the limit is 3, compared as 9.
        if (velocity.sqrMagnitude() < _minimumSpeedSqr * scale * scale) return;
        throwVelocity = velocity;
    } else {
        // Tracked hands: their velocity estimate is poor, so the speed is the hand's mean over the
        // last moments and the direction, when the estimate roughly agrees, is away from the shoulders.
        if (_userHistory == nullptr) return;
        const Verrin::Gestures::UserFrame& earlier = _userHistory->GetFrame(TrackedLookBack);
        const Vector3 p = Verrin::Gestures::UserDataUtils::GetHandPose(earlier, AsHand(InputSource)).Position.AsVector3();
        const Vector3 c = userHand->Transform().localPosition();
        // Both positions are relative to the user, and the user's scale does not enter this
        // comparison. The result is a squared speed, like the limit.
        const float f = ((c - p) * TrackedSpeedFactor).sqrMagnitude();
        if (f < _minimumSpeedSqr) return;

        Vector3 shoulderStart, shoulderEnd;
        Verrin::Gestures::UserDataUtils::GetEstimatedShoulderLine(*_userInfo, shoulderStart, shoulderEnd);
        // The point on the shoulder line nearest to where the hand was earlier, not to where it is
        // now.
        const Vector3 shoulder =
            Verrin::Common::VerrinMathGeometry::ClosestPointOnLineSegment(p, shoulderStart, shoulderEnd);
        const Vector3 d = (c - shoulder).normalized();

        const Quaternion rootRotation = _userInfo->Transform().rotation();
        // Brings the estimate into the user's own space, where the shoulder direction was
        // computed, so that the two can be compared.
        const Vector3 w = Quaternion::Inverse(rootRotation) * Velocity();
        const float m = w.magnitude();
        const Vector3 u = w.normalized();
        // Takes the larger of the two speeds, so a weak estimate does not slow the throw: an
        // estimate of 1 and a squared mean of 9 give 3.
        const float t = std::max(m, std::sqrt(f));
        const Vector3 local = Vector3::Dot(u, d) > ShoulderDirectionMinimumDot ? d * t : u * t;
        throwVelocity = rootRotation * local;
    }
    // Set only once every check has passed. The throw then waits for LateUpdate, where the other
    // hand can be taken into account.
    DidThrow = true;
    ThrowVelocity = throwVelocity;
    TimeSinceThrown = 0.0f;
}

// ---- WildWeaveThrow ----

WildWeaveThrow::~WildWeaveThrow() { OnDisable(); }

void WildWeaveThrow::InjectMembers(Engine::DI::Injector& in) {
    in.Into(_castSpeedModifier);
    in(_grabAction, Verrin::Interaction::InputActions::Grab);
    in(_userInfo);
    in(_userHistory);
    in(_userEntities);
    in(_wildWeave);
    in(_handTrackingInput);
}

void WildWeaveThrow::OnEnable() {
    // Squared once and copied into both hands, so a later change of _minimumSpeed has no effect
    // until the component is enabled again.
    const float minimumSpeedSqr = _minimumSpeed * _minimumSpeed;
    _left = std::make_unique<Hand>(InputSource::LeftHand, _userInfo, _userHistory, _grabAction, _handTrackingInput,
                                   minimumSpeedSqr);
    _right = std::make_unique<Hand>(InputSource::RightHand, _userInfo, _userHistory, _grabAction, _handTrackingInput,
                                    minimumSpeedSqr);
    // The flag pairs each start of the monitor with one stop, even if OnEnable runs twice. The
    // cooldown check in OnThrow asks this monitor.
    if (!_monitoring) {
        _monitoring = true;
        HandUseMonitor::StartMonitoring();
    }
}

// Also called by the destructor. After a first call the hands are null and the flag is false, so a
// second one changes nothing.
void WildWeaveThrow::OnDisable() {
    if (_left != nullptr) _left->Dispose();
    if (_right != nullptr) _right->Dispose();
    _left.reset();
    _right.reset();
    if (_monitoring) {
        _monitoring = false;
        HandUseMonitor::StopMonitoring();
    }
}

void WildWeaveThrow::LateUpdate() {
    if (_left == nullptr || _right == nullptr || _userInfo == nullptr || !_userInfo->IsVR()) return;
    // If both hands threw, the first call deals with both and clears their flags, so the second
    // returns at once.
    CheckHand(*_right, *_left);
    CheckHand(*_left, *_right);
}

void WildWeaveThrow::CheckHand(Hand& hand, Hand& other) {
    if (!hand.DidThrow) return;
    const float maxDistanceSqr = _maxDistanceBetweenTwoHanded * _maxDistanceBetweenTwoHanded;
    const float distanceSqr = (hand.Position() - other.Position()).sqrMagnitude();
    const bool close = distanceSqr < maxDistanceSqr;
    if (other.DidThrow) {
        // Two releases make one joint throw only when the hands are near each other and the angle
        // between their velocities is small; otherwise each hand throws for itself.
        if (close && Vector3::Angle(hand.ThrowVelocity, other.ThrowVelocity) < _maxAngleBetweenTwoHanded) {
            OnThrowBoth();
        } else {
            OnThrow(hand);
            OnThrow(other);
        }
        return;
    }
    // The other hand is near and still holding, so it may be about to release as part of the same
    // throw. While both move alike, this throw is held back.
    if (close && other.IsGrabbing) {
        const Vector3 a = hand.Velocity();
        const Vector3 b = other.Velocity();
        if (std::abs(a.magnitude() - b.magnitude()) <= MaxSpeedDifferenceToWait &&
            Vector3::Angle(a, b) <= _maxAngleBetweenTwoHanded) {
            // The time is tested before the frame is added. With a limit of 0.1 and frames of 0.04
            // the values tested are 0, 0.04, 0.08 and 0.12, so the hand throws alone in the fourth
            // frame. OnThrow clears DidThrow, and the next release sets the time back to 0.
            if (hand.TimeSinceThrown > _maxDurationBetweenTwoHanded) OnThrow(hand);
            hand.TimeSinceThrown += Engine::Time::deltaTime();
            return;
        }
    }
    OnThrow(hand);
}

void WildWeaveThrow::OnThrowBoth() {
    _right->DidThrow = false;
    _left->DidThrow = false;
    const Vector3 origin = (_right->Position() + _left->Position()) * 0.5f;
    // The mean of both velocities times the modifier: speeds of 4 and 6 in one direction with a
    // modifier of 1.5 give 7.5.
    const Vector3 velocity = (_right->ThrowVelocity + _left->ThrowVelocity) * 0.5f * _castSpeedModifier.Value();
    OnThrow(MagicThrowType::Both, Verrin::Common::RayData(origin, velocity));
}

void WildWeaveThrow::OnThrow(Hand& hand) {
    // Cleared before the cooldown is checked, so a throw refused there is lost and not tried again
    // in the next frame.
    hand.DidThrow = false;
    const MagicThrowType type =
        hand.InputSource == InputSource::LeftHand ? MagicThrowType::LeftHand : MagicThrowType::RightHand;
    OnThrow(type, Verrin::Common::RayData(hand.Position(), hand.ThrowVelocity * _castSpeedModifier.Value()));
}

float WildWeaveThrow::CastCooldown() const {
    const WildWeaveBehavior* wildWeave = _wildWeave.Get();
    const WildWeaveSettings* settings = wildWeave != nullptr ? wildWeave->GetSettings() : nullptr;
    // Without the held magic's settings, the settings' own default.
    return settings != nullptr ? settings->CastCooldownAfterHandWasUsed() : WildWeaveSettings().CastCooldownAfterHandWasUsed();
}

void WildWeaveThrow::OnThrow(MagicThrowType throwType, const Verrin::Common::RayData& velocity) {
    // An unknown type throws even when there are no user entities, because it is checked first.
    if (throwType != MagicThrowType::RightHand && throwType != MagicThrowType::LeftHand &&
        throwType != MagicThrowType::Both)
        throw Engine::ArgumentOutOfRangeException(
            "throwType", "Unknown magic throw type " + std::to_string(static_cast<int32_t>(throwType)) + ".");
    if (_userEntities == nullptr) return;
    const Verrin::Entities::Entity acting = MagicThrownEvent::ThrowSource(throwType, *_userEntities);
    // With a cooldown of 1, a hand that was still in use 0.4 seconds ago does not throw.
    if (EntityComponentRemoveMonitorExtensions::GetTimeSinceEntityHad<HandIsBeingUsedComponent>(acting) < CastCooldown())
        return;
    // The event is raised on the user and names the acting entity as its source.
    _userEntities->User.Event(MagicThrownEvent{throwType, velocity}).From(acting).Invoke();
}

} // namespace WildWeave
