#include "packages/interaction/grabbing/UserGrabHandler.h"

#include <limits>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/interaction/attributes/AttributeUtil.h"
#include "packages/interaction/attributes/AttributesExtensions.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/interaction/contracts/InputActions.h"

namespace Verrin::Interaction::Handlers {

namespace {
constexpr float MovedSquaredDistance = 0.00001f;
constexpr float MovedRotationDot = 0.99999f;

bool HasGrabOffsetAttribute(Interactables::IGrabbable& grabbable) {
    return Attributes::HasAttribute<Attributes::IGrabOffsetAttribute>(grabbable);
}
} // namespace

std::vector<Engine::Collider*> UserGrabHandler::_collidersBuffer = [] {
    std::vector<Engine::Collider*> buffer;
    buffer.reserve(16);
    return buffer;
}();

UserGrabHandler::UserGrabHandler() : _palm(transform()) {}

UserGrabHandler::~UserGrabHandler() { _reenableCollisionDelayedInvoke.Cancel(); }

void UserGrabHandler::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_grabAction, Engine::DI::BindingId(InputActions::Grab));
    in.Optional(_poseAction, Engine::DI::BindingId(InputActions::Pose));
    in.Optional(_parentRigTransform);
    in.Optional(_handColliders);
    in.Optional(_grabOffsetTypeHandler);
    in.Optional(InputSource);
    in.Into(_throwingVelocitySettings);
}

void UserGrabHandler::SetCenterPalmTransform(Engine::Transform* palm) {
    _centerPalmTransform = palm;
    _palm = palm != nullptr ? Common::TransformWrapper(*palm) : Common::TransformWrapper(transform());
    _transform.reset();
}

void UserGrabHandler::SetGrabTriggers(std::vector<GrabTrigger*> triggers) {
    _grabTriggers = std::move(triggers);
    _triggerWrappers.clear();
    for (GrabTrigger* trigger : _grabTriggers)
        _triggerWrappers.push_back(std::make_unique<Common::TransformWrapper>(trigger->transform()));
    _palmGrabTrigger = _grabTriggers.empty() ? nullptr : _grabTriggers.front();
}

UserGrabHandler::RigSample UserGrabHandler::CurrentRigSample() const {
    if (_parentRigTransform == nullptr) return {};
    return {_parentRigTransform->position(), _parentRigTransform->rotation()};
}

void UserGrabHandler::Awake() {
    _prevParentPose = _prevParentPoseFixed = _lastFrameSample = _lastStepSample = CurrentRigSample();
}

Common::ITransform& UserGrabHandler::Transform() {
    if (!_transform) {
        if (_parentRigTransform == nullptr) return _palm;
        _transform.emplace(_palm, *_parentRigTransform);
    }
    return *_transform;
}

Common::ITransform& UserGrabHandler::GrabTransform() {
    return _triggerGrabOffset != nullptr ? *_triggerGrabOffset : Transform();
}

Common::ITransform* UserGrabHandler::WrapperOf(GrabTrigger* trigger) {
    for (std::size_t i = 0; i < _grabTriggers.size(); ++i)
        if (_grabTriggers[i] == trigger) return _triggerWrappers[i].get();
    return nullptr;
}

void UserGrabHandler::OnEnable() {
    if (_grabAction == nullptr) return;
    _grabAction->AddListenerOnDown(Input::BooleanInputEventHandler::From<&UserGrabHandler::OnGrabDown>(this),
                                   InputSource);
    _grabAction->AddListenerOnUp(Input::BooleanInputEventHandler::From<&UserGrabHandler::OnGrabUp>(this),
                                 InputSource);
    _listening = true;
}

void UserGrabHandler::OnDisable() {
    Release();
    // The releases of inputs held now will not be heard: left in, they would read as held for good.
    _grabInputs.clear();
    if (!_listening) return;
    _grabAction->RemoveListenerOnDown(Input::BooleanInputEventHandler::From<&UserGrabHandler::OnGrabDown>(this),
                                      InputSource);
    _grabAction->RemoveListenerOnUp(Input::BooleanInputEventHandler::From<&UserGrabHandler::OnGrabUp>(this),
                                    InputSource);
    _listening = false;
}

void UserGrabHandler::OnDestroy() { _reenableCollisionDelayedInvoke.Cancel(); }

void UserGrabHandler::OnGrabDown(Input::IInputAction_Boolean&, Input::InputSource) {
    if (_disableInputListening) return;
    for (GrabTrigger* trigger : _grabTriggers) AddGrabInput(trigger);
}

void UserGrabHandler::OnGrabUp(Input::IInputAction_Boolean&, Input::InputSource) {
    if (_disableInputListening) return;
    for (GrabTrigger* trigger : _grabTriggers) RemoveGrabInput(trigger);
}

bool UserGrabHandler::HasGrabCandidate() const {
    for (GrabTrigger* trigger : _grabTriggers)
        if (trigger->HasAnyCandidates()) return true;
    return false;
}

bool UserGrabHandler::ConsiderTrigger(GrabTrigger& trigger, Best& best, int& bestPriority, float& bestScore) {
    if (!trigger.HasAnyCandidates()) return false;
    bool found = false;
    for (const GrabCandidate& candidate : trigger.GetGrabCandidates()) {
        const int priority = Attributes::AttributeUtil::GetGrabPriority(*candidate.Grabbable);
        if (priority < bestPriority) continue;
        if (priority == bestPriority && !(candidate.Score > bestScore)) continue;
        bestPriority = priority;
        bestScore = candidate.Score;
        best = {candidate.Grabbable, candidate.GameObject, &trigger};
        found = true;
    }
    return found;
}

UserGrabHandler::Best UserGrabHandler::BestCandidate(GrabTrigger* only) const {
    Best best;
    int bestPriority = std::numeric_limits<int>::min();
    float bestScore = std::numeric_limits<float>::lowest();
    if (only != nullptr) {
        ConsiderTrigger(*only, best, bestPriority, bestScore);
        return best;
    }
    for (GrabTrigger* trigger : _grabTriggers) ConsiderTrigger(*trigger, best, bestPriority, bestScore);
    return best;
}

void UserGrabHandler::GrabRequest(GrabTrigger* trigger) {
    _timeGrabbed = Engine::Time::unscaledTime();
    Best best = BestCandidate(trigger);
    if (best.grabbable != nullptr) Grab(*best.grabbable, best.gameObject, best.trigger);
}

void UserGrabHandler::ForceStartGrab() { GrabRequest(nullptr); }

void UserGrabHandler::ForceStartGrab(Interactables::IGrabbable& grabbable) {
    if (&grabbable == _grabbed) return;
    auto* withObject = dynamic_cast<Interactables::IGrabbableGameObject*>(&grabbable);
    Grab(grabbable, withObject != nullptr ? withObject->GameObject() : nullptr, _palmGrabTrigger);
}

bool UserGrabHandler::ForceStopGrab() {
    Release();
    return true;
}

void UserGrabHandler::AddGrabInput(GrabTrigger* trigger) {
    const bool added = _grabInputs.insert(trigger).second;
    if ((added && _grabInputs.size() == 1) || _grabbed == nullptr) GrabRequest(trigger);
}

void UserGrabHandler::RemoveGrabInput(GrabTrigger* trigger) {
    const bool removed = _grabInputs.erase(trigger) > 0;
    if (removed && trigger == _currentGrabTrigger && !_isStickyGrab) Release();
}

void UserGrabHandler::SwitchGrabInput(GrabTrigger* trigger) {
    if (_grabbed == nullptr || trigger == nullptr) return;
    _grabInputs.insert(trigger);
    _currentGrabTrigger = trigger;
    if (HasGrabOffsetAttribute(*_grabbed)) return;
    Common::ITransform* parent = WrapperOf(trigger);
    if (parent == nullptr) return;
    const Engine::Vector3 worldPosition = GrabTransform().position();
    const Engine::Quaternion worldRotation = GrabTransform().rotation();
    _switchedGrabOffset.emplace(parent);
    _switchedGrabOffset->SetPosition(worldPosition);
    _switchedGrabOffset->SetRotation(worldRotation);
    _triggerGrabOffset = &*_switchedGrabOffset;
}

void UserGrabHandler::Grab(Interactables::IGrabbable& grabbable, Engine::SceneObject* gameObject,
                           GrabTrigger* trigger) {
    if (_isStickyGrab) {
        _isStickyGrab = false;
        return;
    }
    const bool didIgnoreBefore = _didIgnoreCollision;
    bool collisionsOff = false;
    // _reenableCollisionObject is set only while its timer is pending.
    if (gameObject != nullptr && gameObject == _reenableCollisionObject.Get()) {
        _reenableCollisionDelayedInvoke.Cancel();
        _reenableCollisionObject = nullptr;
        collisionsOff = true;
    }
    if (gameObject != nullptr && trigger != nullptr && trigger->ShouldDisableHandCollisionOnGrab()) {
        SetIgnoreCollisionWith(*gameObject, true);
        collisionsOff = true;
    }
    if (HasGrabOffsetAttribute(grabbable)) {
        if (gameObject != nullptr && !_didIgnoreCollision) {
            SetIgnoreCollisionWith(*gameObject, true);
            collisionsOff = true;
        }
        _triggerGrabOffset = &Transform();
    } else {
        Common::ITransform* wrapper = WrapperOf(trigger);
        _triggerGrabOffset = wrapper != nullptr ? wrapper : &Transform();
    }
    auto* internal = dynamic_cast<Interactables::IInternalGrabbable*>(&grabbable);
    if (internal == nullptr || !internal->TryStartGrab(*this)) {
        // Not grabbed: the hand must not stay unable to touch it. The held object keeps its state.
        if (collisionsOff && gameObject != _grabbedGameObject.Get()) {
            SetIgnoreCollisionWith(*gameObject, false);
            _didIgnoreCollision = didIgnoreBefore;
        }
        return;
    }
    Release();
    _grabbed = &grabbable;
    _grabbedGameObject = gameObject;
    _currentGrabTrigger = trigger;
    StartGrabEvent.Invoke(*this, grabbable);
    if (Attributes::AttributeUtil::IsSticky(grabbable)) _isStickyGrab = true;
}

void UserGrabHandler::Release() {
    if (_grabbed == nullptr) return;
    Interactables::IGrabbable* grabbable = _grabbed;
    Engine::SceneObject* gameObject = _grabbedGameObject.Get();
    _grabbed = nullptr;
    _grabbedGameObject = nullptr;
    _currentGrabTrigger = nullptr;
    if (auto* internal = dynamic_cast<Interactables::IInternalGrabbable*>(grabbable)) internal->StopGrab(*this);
    if (_didIgnoreCollision && gameObject != nullptr) {
        _reenableCollisionObject = gameObject;
        _reenableCollisionDelayedInvoke.Cancel();
        _reenableCollisionDelayedInvoke = Common::DelayedInvoke::DelayUnscaled(
            Engine::Action::From<&UserGrabHandler::ReenableCollision>(this), ReenableCollisionDelay);
    }
    StopGrabEvent.Invoke(*this, *grabbable);
}

void UserGrabHandler::ReenableCollision() {
    Engine::SceneObject* object = _reenableCollisionObject.Get();
    _reenableCollisionObject = nullptr;
    if (object != nullptr) SetIgnoreCollisionWith(*object, false);
}

void UserGrabHandler::SetIgnoreCollisionWith(Engine::SceneObject& object, bool ignore) {
    _didIgnoreCollision = ignore;
    object.GetComponentsInChildren(_collidersBuffer);
    if (_handColliders != nullptr)
        for (Engine::Collider* collider : _collidersBuffer) _handColliders->SetIgnoreCollisionWith(collider, ignore);
    _collidersBuffer.clear();
}

void UserGrabHandler::GetThrowingVelocities(Engine::Vector3& velocity, Engine::Vector3& angularVelocity) {
    velocity = angularVelocity = Engine::Vector3::zero();
    if (_poseAction == nullptr) return;
    Engine::Vector3 linear, angular;
    _poseAction->GetEstimatedPeakVelocities(InputSource, linear, angular);
    const ThrowingVelocitySettings s = _throwingVelocitySettings.Value();
    const float t = Common::InverseLerp(s._throwingVelocityRange, linear.magnitude());
    const float m = Common::Lerp(s._throwingMultiplier, s._throwingMultiplierCurve.Evaluate(t));
    if (_parentRigTransform == nullptr) {
        velocity = linear * m;
        angularVelocity = angular;
        return;
    }
    velocity = Common::TransformUtil::TransformVector(*_parentRigTransform, linear * m);
    angularVelocity = Common::TransformUtil::TransformVector(*_parentRigTransform, angular);
}

GrabOffset::GrabOffsetType* UserGrabHandler::GrabOffsetType() const {
    return _grabOffsetTypeHandler != nullptr ? _grabOffsetTypeHandler->GetGrabOffsetType(InputSource) : nullptr;
}

void UserGrabHandler::LateUpdate() {
    // Retry after the press: an object reaching a trigger shortly after it is still grabbed.
    if (_grabbed == nullptr && !_grabInputs.empty() && Engine::Time::unscaledTime() < _timeGrabbed + GRAB_TIMER) {
        Best best = BestCandidate(nullptr);
        if (best.grabbable != nullptr) {
            Grab(*best.grabbable, best.gameObject, best.trigger);
            // Only for an object now held: an attempt that merely cleared the sticky flag grabbed nothing.
            if (_grabbed == best.grabbable && best.gameObject != nullptr &&
                best.trigger->ShouldDisableHandCollisionOnGrab())
                SetIgnoreCollisionWith(*best.gameObject, true);
        }
    }
    RaiseRigEvent(UpdateEvent, _prevParentPose, _lastFrameSample, Engine::Time::unscaledDeltaTime());
}

void UserGrabHandler::FixedUpdate() {
    RaiseRigEvent(FixedUpdateEvent, _prevParentPoseFixed, _lastStepSample, Engine::Time::fixedDeltaTime());
}

void UserGrabHandler::RaiseRigEvent(Engine::CallbackList<void(IGrabHandler&, bool, Engine::Vector3)>& event,
                                    RigSample& previous, RigSample& lastSample, float deltaTime) {
    const RigSample current = CurrentRigSample();
    // The velocity is this frame's (or step's) own change, whatever the moved threshold did.
    const Engine::Vector3 velocity =
        deltaTime > 0.0f ? (current.position - lastSample.position) / deltaTime : Engine::Vector3::zero();
    lastSample = current;
    if (event.Empty()) return;
    const bool moved = (current.position - previous.position).sqrMagnitude() > MovedSquaredDistance ||
                       Engine::Quaternion::Dot(current.rotation, previous.rotation) < MovedRotationDot;
    if (moved) previous = current;
    event.Invoke(*this, moved, velocity);
}

} // namespace Verrin::Interaction::Handlers
