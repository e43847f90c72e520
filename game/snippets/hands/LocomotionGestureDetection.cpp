/*
 * Recognises a locomotion gesture from finger curls, hand tilt and the thumb, and drives the
 * current locomotion mode with it. Once the user is loaded, Update tests the gesture, feeds a
 * locomotion already running, and then acts on a change: a start claims priority on the hand
 * entity and, if the claim wins, starts the mode; an end stops or cancels it and gives the claim
 * back. Continuous modes are started again each frame with a direction, while others get the pose
 * kept in _handTransform.
 */
#include "game/snippets/hands/LocomotionGestureDetection.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/entities/HandEntity.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/components/PriorityComponentExtensions.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/hand-tracking/HandJointType.h"

namespace Snippets {

using Engine::Vector3;
using Verrin::Entities::PriorityComponentExtensions;
using Verrin::Input::HandJointType;
using Verrin::Input::HandTrackingLevel;
using Verrin::Input::InputSource;

namespace {
void RegisterCopy() {
    // The static initialiser runs once, with the first component built; the comma expression gives
    // it a value to store.
    static const bool registered =
        (Engine::ComponentTypes::Register<LocomotionGestureDetection>(&LocomotionGestureDetection::CopyFields), true);
    (void)registered;
}
} // namespace

LocomotionGestureDetection::LocomotionGestureDetection() : _handTransform(nullptr) { RegisterCopy(); }

// Copies the five set-up fields; the services, transforms and gesture state of the target stay its
// own.
void LocomotionGestureDetection::CopyFields(const LocomotionGestureDetection& from, LocomotionGestureDetection& to) {
    to._locomotionGesture = from._locomotionGesture;
    to._teleportMaxTwistAngleToStart = from._teleportMaxTwistAngleToStart;
    to._teleportMinTwistAngleToCancel = from._teleportMinTwistAngleToCancel;
    to._teleportUpAngleStartRange = from._teleportUpAngleStartRange;
    to._teleportUpAngleCancelRange = from._teleportUpAngleCancelRange;
}

void LocomotionGestureDetection::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userInfo);
    in.Optional(_handEntity);
    in.Optional(_locomotionManager);
    in.Optional(_fingerCurls);
    in.Optional(_teleportPoseAction, Engine::DI::BindingId(Verrin::Input::InputActionIds::TeleportPose));
    in.Optional(_handTrackingInput);
}

void LocomotionGestureDetection::OnEnable() {
    if (_userInfo == nullptr) return;
    if (_userInfo->IsLoaded())
        OnUserLoaded();
    else
        _userInfo->SubscribeLoadedEvent(Engine::Action::From<&LocomotionGestureDetection::OnUserLoaded>(this));
}

void LocomotionGestureDetection::OnDisable() {
    if (_userInfo != nullptr)
        _userInfo->UnsubscribeLoadedEvent(Engine::Action::From<&LocomotionGestureDetection::OnUserLoaded>(this));
}

void LocomotionGestureDetection::OnUserLoaded() {
    // Parented to the user's root, so the local pose written by UpdatePose is relative to the
    // user.
    _handTransform.SetParent(&_userInfo->Transform());
    // The filled container also tells Update that the user is loaded; until then Update returns
    // early.
    _transformContainer.emplace();
    InputSource source = InputSource::None;
    if (!TryGetSource(source)) {
        Engine::Log::Error("LocomotionGestureDetection: the hand entity has no input source; the gesture stays off.",
                           &sceneObject());
        return;
    }
    _currHandSource = source;
}

bool LocomotionGestureDetection::TryGetSource(InputSource& source) const {
    return !_handEntity.IsNull() && _handEntity.TryGetValue(source);
}

void LocomotionGestureDetection::UpdatePose(InputSource source) {
    if (_teleportPoseAction == nullptr) return;
    const Verrin::Common::PoseData pose = _teleportPoseAction->GetState(source);
    _handTransform.SetLocalPosition(pose.localPosition());
    _handTransform.SetLocalRotation(pose.localRotation());
}

bool LocomotionGestureDetection::IsThumbOut(InputSource source) const {
    bool isValid = false;
    const auto& joints = _handTrackingInput->TryGetData(source, isValid).Joints();
    // For a right hand, an index joint at x 0.02 and a thumb tip at -0.03 give 0.05, which must
    // exceed ThumbOutDistance. A left hand is the mirror image, so the sign is turned round.
    const float t = joints[HandJointType::IndexProximal].Pose.position.x - joints[HandJointType::ThumbTip].Pose.position.x;
    return source == InputSource::RightHand ? t > ThumbOutDistance : -t > ThumbOutDistance;
}

Vector3 LocomotionGestureDetection::HandForward() const {
    Verrin::Scene::User::IUserInfo* user = _userInfo.Get();
    if (user == nullptr || _currHandSource == InputSource::None) return Vector3::forward();
    Verrin::Scene::User::IUserHand* hand = _currHandSource == InputSource::RightHand ? user->RightHand() : user->LeftHand();
    return hand != nullptr ? hand->Forward().forward() : Vector3::forward();
}

void LocomotionGestureDetection::Update() {
    // The pose handed to the mode needs the user root, which it has once the user is loaded.
    Verrin::Locomotion::ILocomotionManager* manager = _locomotionManager.Get();
    if (!_transformContainer || _handTrackingInput == nullptr || _fingerCurls == nullptr || manager == nullptr) return;
    InputSource source = InputSource::None;
    if (!TryGetSource(source)) return;
    const WildWeave::HandEntity hand(_handEntity);
    // These early returns leave the gesture flags as they are and neither stop nor cancel a
    // running locomotion.
    if (_handTrackingInput->GetTrackingLevel(source) < HandTrackingLevel::Lost || hand.IsGrabbing()) return;
    Verrin::Locomotion::ILocomotion* mode = manager->CurrentLocomotion();
    if (mode == nullptr) return;

    const Verrin::Gestures::HandGestureSO* gesture = _locomotionGesture.Get();
    if (gesture == nullptr) return;
    bool curlsValid = false;
    const Verrin::Input::FingerCurls& curls = _fingerCurls->TryGetState(source, curlsValid);
    if (!curlsValid) return;
    const float resemblance = gesture->Resemblance(curls);
    // The limit depends on whether the gesture was held in the last frame; an end threshold below
    // the start one keeps a shape near the limit from flickering.
    const bool shapeHeld = _isInLocomotionGesture ? resemblance > EndGestureThreshold : resemblance > StartGestureThreshold;

    const Engine::Transform& self = transform();
    const Vector3 forward = self.forward();
    const Vector3 flatForward = Vector3(forward.x, 0.0f, forward.z).normalized();
    const Vector3 palmDown = Vector3::ProjectOnPlane(-self.up(), flatForward).normalized();
    const Vector3 worldUp = Vector3::ProjectOnPlane(Vector3::up(), flatForward).normalized();
    // Seen along the horizontal heading, this is 0 degrees when the transform's up axis points
    // straight down and 180 when it points straight up.
    const float twist = Vector3::Angle(palmDown, worldUp);
    // The axis is built from the heading and the up direction, so pointing 30 degrees above the
    // horizon gives 30 and 30 degrees below gives -30.
    const float elevation = Vector3::SignedAngle(flatForward, forward, Vector3::Cross(flatForward, worldUp));

    const bool thumbOut = IsThumbOut(source);

    bool isGesture = false;
    // With the shape lost, _isFacingUp keeps its value from the frame before, and that value
    // decides between stopping and cancelling further down.
    if (shapeHeld) {
        // Once the hand faces up, the cancel limits apply in place of the start limits.
        if (_isFacingUp)
            _isFacingUp = twist < _teleportMinTwistAngleToCancel &&
                          Verrin::Common::Contains(_teleportUpAngleCancelRange, elevation);
        else
            _isFacingUp = twist < _teleportMaxTwistAngleToStart &&
                          Verrin::Common::Contains(_teleportUpAngleStartRange, elevation);
        _isThumbCorrect = thumbOut;
        isGesture = _isFacingUp && thumbOut;
    }

    if (_isLocomotionActive) {
        // The pose is refreshed before the stop below, which hands it to the mode.
        UpdatePose(source);
        if (!thumbOut) {
            mode->StopLocomoting(_handTransform, source);
            _isLocomotionActive = false;
            _continuousLocomotionActive = false;
        } else if (_continuousLocomotionActive) {
            // The position of this container holds a direction, the hand's forward, not a place.
            _transformContainer->SetPosition(HandForward());
            mode->StartLocomoting(*_transformContainer, source);
        }
    }

    if (isGesture == _isInLocomotionGesture) return;
    _isInLocomotionGesture = isGesture;
    if (isGesture) {
        PriorityComponentExtensions::SetPriority<WildWeave::HandComponent>(_handEntity, HandPriority, this);
        // The claim is entered first and then compared. If another claim ranks higher, the gesture
        // still counts as held, so no new attempt is made until it is released and made again.
        if (PriorityComponentExtensions::IsHighestPriority<WildWeave::HandComponent>(_handEntity, this)) {
            _isLocomotionActive = true;
            UpdatePose(source);
            if (mode->IsContinuous()) {
                _continuousLocomotionActive = true;
                _transformContainer->SetPosition(HandForward());
                mode->StartLocomoting(*_transformContainer, source);
            } else {
                mode->StartLocomoting(_handTransform, source);
            }
        }
    } else {
        // Released with the palm still up takes the path; turned away, it is abandoned.
        if (_isFacingUp)
            mode->StopLocomoting(_handTransform, source);
        else
            mode->CancelLocomotion(_handTransform, source);
        // Removed on every release, also when the claim did not rank highest and nothing was
        // started.
        PriorityComponentExtensions::RemovePriority<WildWeave::HandComponent>(_handEntity, this);
        _isLocomotionActive = false;
        _continuousLocomotionActive = false;
    }
    // The frame after a change measures against the start limits again.
    _isFacingUp = false;
}

} // namespace Snippets
