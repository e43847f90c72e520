/*
 * Lets a tracked hand grab by pinching or making a fist. Tracking-level events switch the mode on
 * and off and deal with a held object when tracking gets poor. While the mode is on, LateUpdate
 * places the finger trigger between thumb and fingers and turns their distance into a grab input
 * on the UserGrabHandler, and the grab action does the same for the palm trigger. When nothing is
 * held, LateUpdate also stops the hand colliding with an object its pads close around, and timers
 * bring those collisions back later. The _colliders list is a scratch buffer shared by several
 * methods.
 */
#include "game/hands/HandTrackingGrabbing.h"

#include <limits>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/concepts/components/DontDisableInHandTrackingGrabbingComponent.h"
#include "packages/common/math/VerrinMathGeometry.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/hand-tracking/HandJointsExtensions.h"
#include "packages/interaction/attributes/AttachedAttribute.h"
#include "packages/interaction/attributes/AttributeUtil.h"

namespace WildWeave {

using Verrin::Common::Finger;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using Verrin::Input::HandTrackingLevel;
using Verrin::Input::HandJointsExtensions::GetPulp;

namespace {
// Packs the centre into x, y, z and the radius into w, the layout Restore unpacks. Without a
// trigger the result goes unused, as Restore then does nothing.
Engine::Vector4 ShapeOf(const Engine::SphereCollider* trigger) {
    if (trigger == nullptr) return {};
    const Engine::Vector3 c = trigger->center();
    return {c.x, c.y, c.z, trigger->radius()};
}
void Restore(Engine::SphereCollider* trigger, Engine::Vector4 shape) {
    if (trigger == nullptr) return;
    trigger->SetCenter({shape.x, shape.y, shape.z});
    trigger->SetRadius(shape.w);
}
} // namespace

// Room for 16 colliders up front spares the per-frame pose check repeated allocations; larger
// objects still fit, as the list grows.
HandTrackingGrabbing::HandTrackingGrabbing() { _colliders.reserve(16); }

// The timer callbacks capture this, so none may fire after the component is gone, even if
// OnDestroy did not run first.
HandTrackingGrabbing::~HandTrackingGrabbing() {
    for (auto& [object, timer] : _reenableTimers) timer.Cancel();
}

void HandTrackingGrabbing::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_inputSource);
    in.Optional(_handTrackingInput);
    std::shared_ptr<Verrin::Interaction::Handlers::UserGrabHandler> handler;
    in.Optional(handler);
    // Only a handle is kept, not shared ownership, so each use fetches the pointer again and
    // checks it for null.
    if (handler != nullptr) _grabHandler = handler.get();
    in.Optional(_userInfo);
    in.Optional(_handColliders);
    in.Optional(_handEntity);
    in.Optional(_grabAction, Engine::DI::BindingId(Verrin::Input::InputActionIds::Grab));
}

void HandTrackingGrabbing::Awake() {
    if (Engine::SphereCollider* finger = _fingerTrigger.Get())
        _fingerGrabTrigger = finger->sceneObject().GetComponent<Verrin::Interaction::Handlers::BasicGrabTrigger>();
    if (Engine::SphereCollider* palm = _palmTrigger.Get())
        _palmGrabTrigger = palm->sceneObject().GetComponent<Verrin::Interaction::Handlers::GrabTrigger>();
    // The shapes are saved here, before SetActiveState changes the radius and DetectPinch moves
    // the centre, so that leaving hand tracking can restore them.
    _prevFingerTriggerPose = ShapeOf(_fingerTrigger.Get());
    _prevPalmTriggerPose = ShapeOf(_palmTrigger.Get());
}

void HandTrackingGrabbing::OnEnable() {
    // These copies let OnDisable unsubscribe from the same objects and source, even if the
    // originals are replaced while the component is enabled.
    _subscribedTracking = _handTrackingInput;
    _subscribedGrab = _grabAction;
    _subscribedSource = _inputSource;
    if (_subscribedTracking != nullptr) {
        _subscribedTracking->SubscribeTrackingLevelChangedEvent(
            Verrin::Input::HandTrackingLevelChangedHandler::From<&HandTrackingGrabbing::OnTrackingLevelChanged>(this));
    }
    if (_subscribedGrab != nullptr) {
        _subscribedGrab->AddListenerOnDown(Verrin::Input::BooleanInputEventHandler::From<&HandTrackingGrabbing::OnGrabDown>(this),
                                           _subscribedSource);
        _subscribedGrab->AddListenerOnUp(Verrin::Input::BooleanInputEventHandler::From<&HandTrackingGrabbing::OnGrabUp>(this),
                                         _subscribedSource);
    }
}

void HandTrackingGrabbing::OnDisable() {
    if (_subscribedTracking != nullptr)
        _subscribedTracking->UnsubscribeTrackingLevelChangedEvent(
            Verrin::Input::HandTrackingLevelChangedHandler::From<&HandTrackingGrabbing::OnTrackingLevelChanged>(this));
    if (_subscribedGrab != nullptr) {
        _subscribedGrab->RemoveListenerOnDown(
            Verrin::Input::BooleanInputEventHandler::From<&HandTrackingGrabbing::OnGrabDown>(this), _subscribedSource);
        _subscribedGrab->RemoveListenerOnUp(
            Verrin::Input::BooleanInputEventHandler::From<&HandTrackingGrabbing::OnGrabUp>(this), _subscribedSource);
    }
    _subscribedTracking.reset();
    _subscribedGrab.reset();
    // Without the listener nothing would ever show a hidden object again.
    ShowDisabledObject();
}

void HandTrackingGrabbing::OnDestroy() {
    for (auto& [object, timer] : _reenableTimers) timer.Cancel();
    // Emptying the map leaves the destructor nothing to cancel a second time.
    _reenableTimers.clear();
}

// Acts only on a real change, so repeated tracking events neither resize the trigger again nor
// toggle the handler's input listening.
void HandTrackingGrabbing::SetActiveState(bool active) {
    if (active == _isActive) return;
    _isActive = active;
    Verrin::Interaction::Handlers::UserGrabHandler* handler = _grabHandler.Get();
    if (active) {
        if (Engine::SphereCollider* finger = _fingerTrigger.Get()) finger->SetRadius(_pinchGrabTriggerRadius);
        // While hand tracking is active, grab inputs come from this class through AddGrabInput, so
        // the handler's own listening is switched off.
        if (handler != nullptr) handler->SetDisableInputListening(true);
    } else {
        Restore(_fingerTrigger.Get(), _prevFingerTriggerPose);
        Restore(_palmTrigger.Get(), _prevPalmTriggerPose);
        _isPinchGrabbing = false;
        if (handler != nullptr) handler->SetDisableInputListening(false);
    }
}

// Can be called at any time: the handle is cleared afterwards, so a second call does nothing, and
// an object destroyed while hidden is skipped.
void HandTrackingGrabbing::ShowDisabledObject() {
    if (Engine::SceneObject* object = _disabledObject.Get()) object->SetActive(true);
    _disabledObject = nullptr;
}

void HandTrackingGrabbing::OnTrackingLevelChanged(Verrin::Input::InputSource source, HandTrackingLevel level) {
    // The event also reports other input sources, so those of another hand are filtered out here.
    if (source != _inputSource) return;
    SetActiveState(level != HandTrackingLevel::None);
    // Lost means still tracked but below the minimum level. None does not count as lost, because
    // it ends hand tracking altogether.
    const bool lost = level != HandTrackingLevel::None && level < _minimumHandTrackingLevel;
    // Every way out of the lost state shows a hidden object again, the switch to controllers included.
    if (!lost) ShowDisabledObject();
    if (level == HandTrackingLevel::None) return;

    IsGrabbingComponent grabbing;
    // The component alone is not enough: it may be present while its Grabbed entity is null.
    const bool holding = _handEntity.TryGet(grabbing) && !grabbing.Grabbed.IsNull();
    if (holding) {
        // An object with an AttachedAttribute on it or its children is neither thrown nor hidden
        // when tracking gets poor.
        if (Engine::SceneObject* held = Verrin::Entities::Components::GetGameObject(grabbing.Grabbed))
            if (held->GetComponentInChildren<Verrin::Interaction::Attributes::AttachedAttribute>() != nullptr) return;
    }

    // Only the change into or out of the lost state matters. A second event at an equally poor
    // level must not throw or hide the object again.
    if (lost == _isTrackingLost) return;
    _isTrackingLost = lost;
    if (!lost || !holding) return;

    Engine::Vector3 velocity, angularVelocity;
    if (Verrin::Interaction::Handlers::UserGrabHandler* handler = _grabHandler.Get())
        handler->GetThrowingVelocities(velocity, angularVelocity);
    // A hand moving fast when tracking drops was probably throwing, so the object is released; at
    // or below the limit it stays held and is hidden instead.
    if (velocity.magnitude() > _minimumTrackingLossThrowVelocity) {
        _handEntity.Remove<IsGrabbingComponent>(); // the hand lets go and the object flies on
        return;
    }
    // This component on the held entity opts it out of being hidden, so it stays visible in the
    // hand.
    if (grabbing.Grabbed.Has<DontDisableInHandTrackingGrabbingComponent>()) return;
    if (Engine::SceneObject* held = Verrin::Entities::Components::GetGameObject(grabbing.Grabbed)) {
        held->SetActive(false);
        // Remembered so that ShowDisabledObject can bring it back once tracking improves,
        // controllers take over or this component is disabled.
        _disabledObject = held;
    }
}

// Feeds a fist to the grab handler as palm input. If a pinch is already holding and began less
// than _maxTimeForPinchFistGrabResolution ago, the grab is also switched to the palm; an older
// pinch stays a pinch grab with the palm input added beside it.
void HandTrackingGrabbing::OnGrabDown(Verrin::Input::IInputAction_Boolean&, Verrin::Input::InputSource) {
    Verrin::Interaction::Handlers::UserGrabHandler* handler = _grabHandler.Get();
    // Without a palm trigger made the input stands for every trigger; one destroyed since grabs nothing.
    Verrin::Interaction::Handlers::GrabTrigger* palm = _palmGrabTrigger.Get();
    if (!_isActive || handler == nullptr || (palm == nullptr && _palmGrabTrigger.WasAssigned())) return;
    handler->AddGrabInput(palm);
    // A pinch that closes into a fist soon after becomes a palm grab.
    if (_isPinchGrabbing && Engine::Time::unscaledTime() - _timeSincePinch < _maxTimeForPinchFistGrabResolution)
        handler->SwitchGrabInput(palm);
}

void HandTrackingGrabbing::OnGrabUp(Verrin::Input::IInputAction_Boolean&, Verrin::Input::InputSource) {
    Verrin::Interaction::Handlers::UserGrabHandler* handler = _grabHandler.Get();
    Verrin::Interaction::Handlers::GrabTrigger* palm = _palmGrabTrigger.Get();
    if (!_isActive || handler == nullptr || (palm == nullptr && _palmGrabTrigger.WasAssigned())) return;
    // Removes the input that OnGrabDown added, which is null when no palm trigger was ever made.
    handler->RemoveGrabInput(palm);
}

// Goes from hand space through the root pose into tracking space, then through the user's
// transform into the world. With no rotation or scaling, a point (0, 0, 0.1) on a hand rooted at
// (0, 1, 0) becomes (0, 1, 0.1), and a user standing at (5, 0, 0) moves it to (5, 1, 0.1). Without
// user info, tracking space is taken as world space.
Engine::Vector3 HandTrackingGrabbing::ToWorld(const Verrin::Input::HandTrackingDataReadOnly& data,
                                              Engine::Vector3 handPoint) const {
    const Engine::Vector3 tracking = data.RootPose().TransformPoint(handPoint);
    if (_userInfo == nullptr) return tracking;
    return Verrin::Common::TransformUtil::TransformPoint(_userInfo->Transform(), tracking);
}

void HandTrackingGrabbing::LateUpdate() {
    Verrin::Interaction::Handlers::UserGrabHandler* handler = _grabHandler.Get();
    // A pinch held through a grab handler that went is over.
    if (handler == nullptr && _isPinchGrabbing) StopPinchGrab();
    // While tracking is lost the pinch is not evaluated either, so unreliable joints cannot end a
    // pinch that is holding something.
    if (!_isActive || _isTrackingLost || handler == nullptr || !handler->IsEnabled() || _handTrackingInput == nullptr)
        return;
    bool isValid = false;
    const Verrin::Input::HandTrackingDataReadOnly& data = _handTrackingInput->TryGetData(_inputSource, isValid);
    if (!isValid) return;
    // The pose check runs before the pinch check, so collisions with the object are dealt with
    // before a pinch can grab it in the same frame. During a grab it is skipped, and the ignored
    // object stays as it was.
    if (!handler->IsGrabbing()) CheckGrabbingPose(data);
    DetectPinch(data);
}

void HandTrackingGrabbing::DetectPinch(const Verrin::Input::HandTrackingDataReadOnly& data) {
    const Verrin::Input::HandJointsReadOnly& joints = data.Joints();
    const Engine::Vector3 thumb = GetPulp(joints, Finger::Thumb);
    const std::array<Engine::Vector3, 4> fingerPads{GetPulp(joints, Finger::Index), GetPulp(joints, Finger::Middle),
                                                    GetPulp(joints, Finger::Ring), GetPulp(joints, Finger::Little)};
    // The thumb is compared with the line through the finger pads rather than with each pad, so
    // pinching between two fingers counts as well.
    const Engine::Vector3 closest = Verrin::Common::VerrinMathGeometry::ClosestPointOnLineSegmentArray(thumb, fingerPads);

    if (Engine::SphereCollider* finger = _fingerTrigger.Get()) {
        const Engine::Vector3 world = ToWorld(data, (thumb + closest) * 0.5f);
        // The collider's centre is in its own local space, so the world midpoint has to be
        // converted back.
        finger->SetCenter(finger->transform().InverseTransformPoint(world));
    }

    const float distance = (thumb - closest).magnitude();
    // Two thresholds keep the pinch from flickering. With a range of 0.02 to 0.04, for example, a
    // pinch starts below 0.02 and ends only at 0.04 or more, so at 0.03 the current state holds.
    const float threshold = _isPinchGrabbing ? _pinchGrabDistanceRange.max : _pinchGrabDistanceRange.min;
    const bool pinching = distance < threshold;
    if (pinching == _isPinchGrabbing) return;
    if (pinching)
        StartPinchGrab();
    else
        StopPinchGrab();
}

// Without a candidate in the finger trigger the pinch is not recorded, so DetectPinch calls this
// again each frame while the fingers stay closed. A hand that is already pinching therefore grabs
// an object as soon as the trigger reaches it.
void HandTrackingGrabbing::StartPinchGrab() {
    Verrin::Interaction::Handlers::UserGrabHandler* handler = _grabHandler.Get();
    Verrin::Interaction::Handlers::BasicGrabTrigger* finger = _fingerGrabTrigger.Get();
    if (finger == nullptr || handler == nullptr || !finger->HasAnyCandidates()) return;
    // For the length of the pinch the finger trigger is told not to switch off hand collisions;
    // StopPinchGrab sets this back to true.
    finger->SetOverrideShouldDisableHandCollisionOnGrab(false);
    handler->AddGrabInput(finger);
    _isPinchGrabbing = true;
    // Despite its name this is the moment the pinch began, not a duration; OnGrabDown subtracts it
    // from the current time.
    _timeSincePinch = Engine::Time::unscaledTime();
}

// Also works without a grab handler, as when LateUpdate ends a pinch whose handler is gone: the
// override and the flag are still reset.
void HandTrackingGrabbing::StopPinchGrab() {
    // A finger trigger destroyed meanwhile took its input with it.
    if (Verrin::Interaction::Handlers::BasicGrabTrigger* finger = _fingerGrabTrigger.Get()) {
        finger->SetOverrideShouldDisableHandCollisionOnGrab(true);
        if (Verrin::Interaction::Handlers::UserGrabHandler* handler = _grabHandler.Get()) handler->RemoveGrabInput(finger);
    }
    _isPinchGrabbing = false;
}

// Picks the highest grab priority, and among equals the highest score. Given (priority 0, score
// 0.9), (1, 0.2) and (1, 0.5), the second replaces the first despite its lower score, and the
// third then wins on score. A full tie keeps the earlier candidate.
Engine::SceneObject* HandTrackingGrabbing::BestFingerCandidate() const {
    Verrin::Interaction::Handlers::BasicGrabTrigger* finger = _fingerGrabTrigger.Get();
    if (finger == nullptr || !finger->HasAnyCandidates()) return nullptr;
    Engine::SceneObject* best = nullptr;
    int bestPriority = std::numeric_limits<int>::min();
    float bestScore = std::numeric_limits<float>::lowest();
    for (const Verrin::Interaction::Handlers::GrabCandidate& candidate : finger->GetGrabCandidates()) {
        Verrin::Interaction::Interactables::IGrabbable* grabbable = candidate.Grabbable.Get();
        if (grabbable == nullptr) continue;
        const int priority = Verrin::Interaction::Attributes::AttributeUtil::GetGrabPriority(*grabbable);
        if (priority < bestPriority) continue;
        if (priority == bestPriority && !(candidate.Score > bestScore)) continue;
        bestPriority = priority;
        bestScore = candidate.Score;
        best = candidate.GameObject.Get();
    }
    return best;
}

// Tests against whatever _colliders holds, so the caller must fill the list first. Trigger
// colliders are skipped, and a pad counts as touching when it is closer than
// _fingerGrabDetectionRadius.
bool HandTrackingGrabbing::PadTouches(Engine::Vector3 worldPad) const {
    for (Engine::Collider* collider : _colliders) {
        if (collider->isTrigger()) continue;
        if ((collider->ClosestPoint(worldPad) - worldPad).magnitude() < _fingerGrabDetectionRadius) return true;
    }
    return false;
}

// Decides which object to test against the finger pads, then starts or ends ignoring its
// collisions. At most one object is the ignored candidate at a time, and _ignoredGrabCandidate
// holds it.
void HandTrackingGrabbing::CheckGrabbingPose(const Verrin::Input::HandTrackingDataReadOnly& data) {
    Engine::SceneObject* best = BestFingerCandidate();
    Engine::SceneObject* ignored = _ignoredGrabCandidate.Get();
    Engine::SceneObject* checked = nullptr;
    if (ignored != nullptr && ignored != best) {
        if (best != nullptr) {
            // Another candidate takes the ignored one's place.
            ScheduleCollisionComeback(*ignored);
            _ignoredGrabCandidate = nullptr;
            ignored = nullptr;
            checked = best;
        } else {
            // With no new candidate the ignored object is still tested, or nothing would notice
            // the fingers leaving it.
            checked = ignored;
        }
    } else {
        if (best == nullptr) return;
        checked = best;
    }

    const Verrin::Input::HandJointsReadOnly& joints = data.Joints();
    checked->GetComponentsInChildren(_colliders);
    const bool thumbTouches = PadTouches(ToWorld(data, GetPulp(joints, Finger::Thumb)));
    bool fingerTouches = false;
    for (Finger finger : {Finger::Index, Finger::Middle, Finger::Ring, Finger::Little})
        if (PadTouches(ToWorld(data, GetPulp(joints, finger)))) {
            fingerTouches = true;
            break;
        }
    // Emptied before SetIgnoreCollisions fills the same list again, and so that no raw collider
    // pointers are kept until the next frame.
    _colliders.clear();

    const bool inPose = thumbTouches && fingerTouches;
    // Nothing to do when the pose and the ignored state already agree: either in pose with an
    // ignored object, or neither.
    if (inPose == (ignored != nullptr)) return;
    if (inPose) {
        _ignoredGrabCandidate = checked;
        // A comeback still pending from an earlier release would otherwise turn collisions on
        // again in the middle of this pose.
        CancelCollisionComeback(*checked);
        Verrin::Interaction::Handlers::BasicGrabTrigger* finger = _fingerGrabTrigger.Get();
        if (finger != nullptr && finger->ShouldDisableHandCollisionOnGrab()) SetIgnoreCollisions(*checked, true);
    } else if (!thumbTouches && !fingerTouches) {
        // One pad still touching keeps the object ignored.
        ScheduleCollisionComeback(*checked);
        _ignoredGrabCandidate = nullptr;
    }
}

// Covers the object and its children. It overwrites _colliders, so it must not be called while
// that list is still in use.
void HandTrackingGrabbing::SetIgnoreCollisions(Engine::SceneObject& object, bool ignore) {
    Verrin::Interaction::Hand::IHandColliders* handColliders = _handColliders.Get();
    if (handColliders == nullptr) return;
    object.GetComponentsInChildren(_colliders);
    for (Engine::Collider* collider : _colliders) handColliders->SetIgnoreCollisionWith(collider, ignore);
    _colliders.clear();
}

// Cancelling first means an object has at most one timer, and scheduling it again restarts the
// delay. The delay runs on unscaled time, so slowed or paused game time does not stretch it.
void HandTrackingGrabbing::ScheduleCollisionComeback(Engine::SceneObject& object) {
    CancelCollisionComeback(object);
    const Engine::Handle<Engine::SceneObject> handle(&object);
    _reenableTimers[handle] = Verrin::Common::DelayedInvoke::DelayUnscaled(
        Engine::Action::FromLambda(this, [this, handle] {
            // The object and the trigger are looked up when the timer fires, since either may have
            // been destroyed during the delay.
            Engine::SceneObject* target = handle.Get();
            Verrin::Interaction::Handlers::BasicGrabTrigger* finger = _fingerGrabTrigger.Get();
            // A pinch grab under way keeps the hand's collisions as they are.
            if (target != nullptr && finger != nullptr && finger->ShouldDisableHandCollisionOnGrab())
                SetIgnoreCollisions(*target, false);
            HandTrackingGrabbing* self = this;
            const Engine::Handle<Engine::SceneObject> key = handle; // the capture may go with the erase
            self->_reenableTimers.erase(key); // last: it may drop this callback's own state
        }),
        ReenableCollisionDelay);
}

void HandTrackingGrabbing::CancelCollisionComeback(Engine::SceneObject& object) {
    auto it = _reenableTimers.find(Engine::Handle<Engine::SceneObject>(&object));
    if (it == _reenableTimers.end()) return;
    // Cancelled before the erase, because the map entry is what gives access to the running timer.
    it->second.Cancel();
    _reenableTimers.erase(it);
}

} // namespace WildWeave
