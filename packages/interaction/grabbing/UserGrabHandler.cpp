/*
 * Turns grab presses and releases into holds on an object and reports the rig's motion to
 * listeners. A press runs from OnGrabDown through AddGrabInput and GrabRequest to BestCandidate
 * and Grab; a release runs through RemoveGrabInput to Release, and LateUpdate repeats the search
 * shortly after a press. The methods that add, remove or switch inputs call DropGone first, so
 * they work on lists without destroyed triggers. Grab and Release share _didIgnoreCollision and
 * one delayed call to track whether the hand's colliders ignore an object.
 */
#include "packages/interaction/grabbing/UserGrabHandler.h"

#include <algorithm>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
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
// Compared with a squared length, so 0.00001 is a move of about 0.0032 units.
constexpr float MovedSquaredDistance = 0.00001f;
// The dot of two unit quaternions is the cosine of half the angle between them, so 0.99999 is a
// turn of about half a degree.
constexpr float MovedRotationDot = 0.99999f;

bool HasGrabOffsetAttribute(Interactables::IGrabbable& grabbable) {
    return Attributes::HasAttribute<Attributes::IGrabOffsetAttribute>(grabbable);
}

// Given once and destroyed since (a null handle never given stands for every trigger).
bool IsGone(const Engine::Handle<GrabTrigger>& trigger) { return trigger.WasAssigned() && trigger.IsNull(); }

// Compares identity rather than live pointers, because DropGone asks about triggers already
// destroyed, whose pointers all read null and would match one another.
bool SameTrigger(const Engine::Handle<GrabTrigger>& a, const Engine::Handle<GrabTrigger>& b) {
    return a.IdentityKey() == b.IdentityKey();
}

// The static's initialiser runs once however many handlers are constructed; the comma expression
// only gives the call a bool to store.
void RegisterUserGrabHandlerCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<UserGrabHandler>(&UserGrabHandler::CopyFields), true);
    (void)registered;
}
} // namespace

// Until a palm centre is set, the palm is this object's own transform.
UserGrabHandler::UserGrabHandler() : _palm(transform()) {
    RegisterUserGrabHandlerCopy();
    _collidersBuffer.reserve(16);
}

// Takes the base throw settings, not the modified value, so modifiers acting on the source are not
// baked into the copy. The palm and trigger pointers still lead to the source's objects here;
// OnAfterClone maps them.
void UserGrabHandler::CopyFields(const UserGrabHandler& from, UserGrabHandler& to) {
    to._isLeftHand = from._isLeftHand;
    to.InputSource = from.InputSource;
    to.SetThrowingVelocitySettings(from._throwingVelocitySettings.BaseValue());
    to.SetCenterPalmTransform(from._centerPalmTransform.Get());
    std::vector<GrabTrigger*> triggers;
    for (const Engine::Handle<GrabTrigger>& trigger : from._grabTriggers) triggers.push_back(trigger.Get());
    to.SetGrabTriggers(std::move(triggers));
}

void UserGrabHandler::OnAfterClone(const Engine::ComponentRemap& remap) {
    if (_centerPalmTransform.WasAssigned()) SetCenterPalmTransform(remap.Map(_centerPalmTransform.Get()));
    std::vector<GrabTrigger*> triggers;
    // Going through the setter rebuilds the wrappers on the mapped triggers and leaves out any
    // that come back null.
    for (const Engine::Handle<GrabTrigger>& trigger : _grabTriggers) triggers.push_back(remap.Map(trigger.Get()));
    SetGrabTriggers(std::move(triggers));
}

// The delayed call is bound to a raw pointer to this handler, so it must be cancelled before the
// handler goes.
UserGrabHandler::~UserGrabHandler() { _reenableCollisionDelayedInvoke.Cancel(); }

// The services may be absent, and the code that uses them checks: without a grab action nothing is
// listened to, without a pose action a throw has zero velocity, and without a rig the palm is
// presented as it is.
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
    // Dropped so that the next Transform() call builds it anew over the new palm.
    _transform.reset();
}

void UserGrabHandler::SetGrabTriggers(std::vector<GrabTrigger*> triggers) {
    _grabTriggers.clear();
    _triggerWrappers.clear();
    // The wrappers a held object followed are gone with the old list.
    _grabOffsetTrigger = nullptr;
    _switchedGrabOffset.reset();
    // Both vectors grow together, so index i means the same trigger in each; WrapperOf and
    // DropGone rely on it. Each wrapper is its own allocation, so a pointer to one stays good when
    // another entry is erased.
    for (GrabTrigger* trigger : triggers) {
        if (trigger == nullptr || trigger->IsDestroyed()) continue;
        _grabTriggers.emplace_back(trigger);
        _triggerWrappers.push_back(std::make_unique<Common::TransformWrapper>(trigger->transform()));
    }
    // The first live trigger is the one ForceStartGrab uses when it is given an object.
    _palmGrabTrigger = _grabTriggers.empty() ? Engine::Handle<GrabTrigger>() : _grabTriggers.front();
}

void UserGrabHandler::DropGone() {
    // Walks backwards so that an erase shifts only entries already looked at: with three triggers
    // and number 1 gone, number 2 moves into slot 1 and the walk goes on at 0.
    for (std::size_t i = _grabTriggers.size(); i-- > 0;) {
        if (!_grabTriggers[i].IsNull()) continue;
        // The pose kept under this wrapper has to go along with it; GrabTransform() then falls
        // back to the hand's own transform.
        if (SameTrigger(_grabTriggers[i], _grabOffsetTrigger)) {
            _grabOffsetTrigger = nullptr;
            _switchedGrabOffset.reset();
        }
        const auto at = static_cast<std::ptrdiff_t>(i);
        _grabTriggers.erase(_grabTriggers.begin() + at);
        _triggerWrappers.erase(_triggerWrappers.begin() + at);
    }
    std::erase_if(_grabInputs, IsGone);
    // A grab through a trigger that went, or of an object that went without a word, is over.
    if (IsGone(_currentGrabTrigger) || (_grabbed.WasAssigned() && _grabbed.IsNull())) Release();
}

UserGrabHandler::RigSample UserGrabHandler::CurrentRigSample() const {
    // With no rig each sample is the same default pose, so the motion events report no movement
    // and zero velocity.
    if (_parentRigTransform == nullptr) return {};
    return {_parentRigTransform->position(), _parentRigTransform->rotation()};
}

void UserGrabHandler::Awake() {
    // The samples start at the rig's present pose; left at their defaults, the first event would
    // report the jump from there to the rig as motion.
    _prevParentPose = _prevParentPoseFixed = _lastFrameSample = _lastStepSample = CurrentRigSample();
}

Common::TransformWrapper& UserGrabHandler::Palm() {
    // The presented transform refers to _palm itself, so it follows the stand-in.
    if (_palm.IsNull()) _palm = Common::TransformWrapper(transform());
    return _palm;
}

Common::ITransform& UserGrabHandler::Transform() {
    Common::TransformWrapper& palm = Palm();
    if (!_transform) {
        // _transform stays empty in this case, so a rig set later is picked up by the next call.
        if (_parentRigTransform == nullptr) return palm;
        _transform.emplace(palm, *_parentRigTransform);
    }
    return *_transform;
}

Common::ITransform& UserGrabHandler::GrabTransform() {
    // A trigger that went (or has not been dropped yet) leaves the hand's own transform.
    Common::ITransform* wrapper = WrapperOf(_grabOffsetTrigger.Get());
    if (wrapper == nullptr || wrapper->IsNull()) return Transform();
    if (!_switchedGrabOffset) return *wrapper;
    // The kept pose hangs from the wrapper just looked up, so it moves with that trigger.
    _switchedGrabOffset->SetParent(wrapper);
    return *_switchedGrabOffset;
}

// A trigger outside this hand's list has no wrapper. Grab then falls back to Transform(), and
// SwitchGrabInput leaves the followed pose as it was.
Common::ITransform* UserGrabHandler::WrapperOf(const GrabTrigger* trigger) {
    if (trigger == nullptr) return nullptr;
    for (std::size_t i = 0; i < _grabTriggers.size(); ++i)
        if (_grabTriggers[i].Get() == trigger) return _triggerWrappers[i].get();
    return nullptr;
}

void UserGrabHandler::OnEnable() {
    if (_grabAction == nullptr) return;
    _grabAction->AddListenerOnDown(Input::BooleanInputEventHandler::From<&UserGrabHandler::OnGrabDown>(this),
                                   InputSource);
    _grabAction->AddListenerOnUp(Input::BooleanInputEventHandler::From<&UserGrabHandler::OnGrabUp>(this),
                                 InputSource);
    // Records that the listeners were really added, so OnDisable does not touch an action that was
    // null here. The action and InputSource must stay the same until then for the removal to name
    // the same registration.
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
    // Over a copy, re-reading each: the input calls drop gone triggers from the list, and a grab's
    // listeners may destroy some.
    const std::vector<Engine::Handle<GrabTrigger>> triggers = _grabTriggers;
    for (const auto& handle : triggers)
        if (GrabTrigger* trigger = handle.Get()) AddGrabInput(trigger);
}

void UserGrabHandler::OnGrabUp(Input::IInputAction_Boolean&, Input::InputSource) {
    // Releases are ignored along with presses while listening is off, so held inputs and the grab
    // stay as they are. AddGrabInput and RemoveGrabInput do not look at this flag and still act
    // when called directly.
    if (_disableInputListening) return;
    const std::vector<Engine::Handle<GrabTrigger>> triggers = _grabTriggers;
    for (const auto& handle : triggers)
        if (GrabTrigger* trigger = handle.Get()) RemoveGrabInput(trigger);
}

// A const query cannot drop gone triggers from the list, so it looks past them instead.
bool UserGrabHandler::HasGrabInput() const {
    return std::any_of(_grabInputs.begin(), _grabInputs.end(), [](const auto& input) { return !IsGone(input); });
}

bool UserGrabHandler::HasGrabCandidate() const {
    for (std::size_t i = 0; i < _grabTriggers.size(); ++i) {
        GrabTrigger* trigger = _grabTriggers[i].Get();
        if (trigger != nullptr && trigger->HasAnyCandidates()) return true;
    }
    return false;
}

// Priority outranks score, and score decides only between equals. With candidates (priority 1,
// score 0.9), (2, 0.1), (2, 0.4) and (2, 0.4) in that order, the second replaces the first, the
// third replaces the second, and the fourth is passed over because it is not strictly higher. The
// best values are in-out, so they carry over from one trigger to the next.
bool UserGrabHandler::ConsiderTrigger(GrabTrigger& trigger, Best& best, int& bestPriority, float& bestScore) {
    if (!trigger.HasAnyCandidates()) return false;
    bool found = false;
    for (const GrabCandidate& candidate : trigger.GetGrabCandidates()) {
        Interactables::IGrabbable* grabbable = candidate.Grabbable.Get();
        if (grabbable == nullptr) continue;
        const int priority = Attributes::AttributeUtil::GetGrabPriority(*grabbable);
        if (priority < bestPriority) continue;
        if (priority == bestPriority && !(candidate.Score > bestScore)) continue;
        bestPriority = priority;
        bestScore = candidate.Score;
        best = {candidate.Grabbable, candidate.GameObject, &trigger};
        found = true;
    }
    return found;
}

// One running best is shared by the triggers, so a later trigger wins only by beating the earlier
// ones. With a trigger given, the others are not asked. An empty result has a null grabbable,
// which callers must check.
UserGrabHandler::Best UserGrabHandler::BestCandidate(GrabTrigger* only) const {
    Best best;
    int bestPriority = std::numeric_limits<int>::min();
    float bestScore = std::numeric_limits<float>::lowest();
    if (only != nullptr) {
        ConsiderTrigger(*only, best, bestPriority, bestScore);
        return best;
    }
    for (std::size_t i = 0; i < _grabTriggers.size(); ++i)
        if (GrabTrigger* trigger = _grabTriggers[i].Get()) ConsiderTrigger(*trigger, best, bestPriority, bestScore);
    return best;
}

void UserGrabHandler::GrabRequest(GrabTrigger* trigger) {
    // Stamped before the search and whether or not it finds anything, since a miss is just what
    // the retries in LateUpdate are for.
    _timeGrabbed = Engine::Time::unscaledTime();
    Best best = BestCandidate(trigger);
    if (Interactables::IGrabbable* grabbable = best.grabbable.Get())
        Grab(*grabbable, best.gameObject.Get(), best.trigger.Get());
}

void UserGrabHandler::ForceStartGrab() {
    DropGone();
    GrabRequest(nullptr);
}

void UserGrabHandler::ForceStartGrab(Interactables::IGrabbable& grabbable) {
    DropGone();
    // Asking again for the held object changes nothing, not even its sticky flag.
    if (&grabbable == _grabbed.Get()) return;
    // An object that exposes no scene object is grabbed with null, and Grab then leaves collisions
    // alone.
    auto* withObject = dynamic_cast<Interactables::IGrabbableGameObject*>(&grabbable);
    Grab(grabbable, withObject != nullptr ? withObject->GameObject() : nullptr, _palmGrabTrigger.Get());
}

bool UserGrabHandler::ForceStopGrab() {
    Release();
    return true;
}

bool UserGrabHandler::InsertGrabInput(GrabTrigger* trigger) {
    const Engine::Handle<GrabTrigger> input(trigger);
    for (const auto& held : _grabInputs)
        if (SameTrigger(held, input)) return false;
    _grabInputs.push_back(input);
    return true;
}

void UserGrabHandler::AddGrabInput(GrabTrigger* trigger) {
    DropGone();
    const bool added = InsertGrabInput(trigger);
    // The first held input makes a request even when something is already held; that is how a new
    // press reaches Grab to lift a sticky hold. Later inputs search only while the hand is empty:
    // once trigger A has grabbed, the same press does nothing more through trigger B.
    if ((added && _grabInputs.size() == 1) || !IsGrabbing()) GrabRequest(trigger);
}

void UserGrabHandler::RemoveGrabInput(GrabTrigger* trigger) {
    DropGone();
    const Engine::Handle<GrabTrigger> input(trigger);
    const bool removed = std::erase_if(_grabInputs, [&](const auto& held) { return SameTrigger(held, input); }) > 0;
    // Only the input of the trigger holding the object can let go of it. For a sticky object the
    // first release does nothing; a second press that finds a candidate clears the flag in Grab,
    // and the release of that press ends the hold here.
    if (removed && SameTrigger(input, _currentGrabTrigger) && !_isStickyGrab) Release();
}

void UserGrabHandler::SwitchGrabInput(GrabTrigger* trigger) {
    DropGone();
    Interactables::IGrabbable* grabbed = _grabbed.Get();
    if (grabbed == nullptr || trigger == nullptr) return;
    InsertGrabInput(trigger);
    // From here on, releasing the new trigger's input ends the grab and releasing the old one's
    // does not.
    _currentGrabTrigger = trigger;
    // Grab leaves such objects following Transform() instead of a trigger, so there is no pose to
    // carry over.
    if (HasGrabOffsetAttribute(*grabbed)) return;
    Common::ITransform* parent = WrapperOf(trigger);
    if (parent == nullptr) return;
    // Read while GrabTransform() still goes by the old trigger, then set as a world pose under the
    // new one. The held object therefore does not jump at the switch and moves with the new
    // trigger afterwards.
    const Engine::Vector3 worldPosition = GrabTransform().position();
    const Engine::Quaternion worldRotation = GrabTransform().rotation();
    _switchedGrabOffset.emplace(parent);
    _switchedGrabOffset->SetPosition(worldPosition);
    _switchedGrabOffset->SetRotation(worldRotation);
    _grabOffsetTrigger = trigger;
}

void UserGrabHandler::Grab(Interactables::IGrabbable& grabbable, Engine::SceneObject* gameObject,
                           GrabTrigger* trigger) {
    // A request that reaches a sticky hold only lifts the stickiness; the object stays held, and
    // nothing new is grabbed.
    if (_isStickyGrab) {
        _isStickyGrab = false;
        return;
    }
    // The flag may describe the object already held, and SetIgnoreCollisionWith overwrites it, so
    // its value is kept for a refused grab.
    const bool didIgnoreBefore = _didIgnoreCollision;
    bool collisionsOff = false;
    // _reenableCollisionObject is set only while its timer is pending.
    if (gameObject != nullptr && gameObject == _reenableCollisionObject.Get()) {
        // The object is taken up again within the delay after its release. Its collisions are
        // still off, and the timer would turn them back on while it is held.
        _reenableCollisionDelayedInvoke.Cancel();
        _reenableCollisionObject = nullptr;
        collisionsOff = true;
    }
    if (gameObject != nullptr && trigger != nullptr && trigger->ShouldDisableHandCollisionOnGrab()) {
        SetIgnoreCollisionWith(*gameObject, true);
        collisionsOff = true;
    }
    // The grab offset is taken against GrabTransform() as the grab starts, so it is chosen first.
    _switchedGrabOffset.reset();
    if (HasGrabOffsetAttribute(grabbable)) {
        if (gameObject != nullptr && !_didIgnoreCollision) {
            SetIgnoreCollisionWith(*gameObject, true);
            collisionsOff = true;
        }
        _grabOffsetTrigger = nullptr;
    } else {
        _grabOffsetTrigger = WrapperOf(trigger) != nullptr ? trigger : nullptr;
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
    // The old hold ends only once the new object has accepted, so a refusal does not drop it.
    // Release clears the grab fields and the sticky flag, so the new values must be set after it.
    Release();
    _grabbed = &grabbable;
    _grabbedGameObject = gameObject;
    _currentGrabTrigger = trigger;
    StartGrabEvent.Invoke(*this, grabbable);
    if (Attributes::AttributeUtil::IsSticky(grabbable)) _isStickyGrab = true;
}

void UserGrabHandler::Release() {
    // Asks whether a grab was ever recorded, not whether the object is alive: one destroyed while
    // held still needs its state cleared.
    if (!_grabbed.WasAssigned()) return;
    // Null for an object that went without letting go: there is nobody left to tell.
    Interactables::IGrabbable* grabbable = _grabbed.Get();
    Engine::SceneObject* gameObject = _grabbedGameObject.Get();
    const bool objectGone = _grabbedGameObject.WasAssigned() && gameObject == nullptr;
    // Cleared before StopGrab and the event run, so a listener finds an empty hand and a nested
    // Release returns at once. The locals keep what is still needed.
    _grabbed.Reset();
    _grabbedGameObject = nullptr;
    _currentGrabTrigger = nullptr;
    // A sticky hold ended otherwise (taken, forced, destroyed) leaves no press to swallow.
    _isStickyGrab = false;
    if (auto* internal = dynamic_cast<Interactables::IInternalGrabbable*>(grabbable)) internal->StopGrab(*this);
    // The flag stays true until ReenableCollision runs, so a new grab of this object within the
    // delay still knows its collisions are off. An object let go at 10.0 collides again at about
    // 10.3, in unscaled time.
    if (_didIgnoreCollision && gameObject != nullptr) {
        _reenableCollisionObject = gameObject;
        _reenableCollisionDelayedInvoke.Cancel();
        _reenableCollisionDelayedInvoke = Common::DelayedInvoke::DelayUnscaled(
            Engine::Action::From<&UserGrabHandler::ReenableCollision>(this), ReenableCollisionDelay);
    } else if (objectGone) {
        _didIgnoreCollision = false; // nothing is left to collide with again
    }
    if (grabbable != nullptr) StopGrabEvent.Invoke(*this, *grabbable);
}

// The object may have been destroyed during the delay. The field is cleared either way, because
// Grab takes a set one to mean a pending timer.
void UserGrabHandler::ReenableCollision() {
    Engine::SceneObject* object = _reenableCollisionObject.Get();
    _reenableCollisionObject = nullptr;
    if (object != nullptr) SetIgnoreCollisionWith(*object, false);
}

void UserGrabHandler::SetIgnoreCollisionWith(Engine::SceneObject& object, bool ignore) {
    // Set even when there are no hand colliders to tell, so it records what was asked for last.
    _didIgnoreCollision = ignore;
    object.GetComponentsInChildren(_collidersBuffer);
    if (Hand::IHandColliders* handColliders = _handColliders.Get())
        for (Engine::Collider* collider : _collidersBuffer) handColliders->SetIgnoreCollisionWith(collider, ignore);
    // Emptied so that no collider pointer outlives the call; the vector keeps its capacity for the
    // next one.
    _collidersBuffer.clear();
}

// The multiplier grows with hand speed. With the default settings a speed of 4.75 lies halfway
// through 3.5 to 6, the linear curve gives 0.5, and the factor is 1.25, for a throw of about 5.94.
// Only the linear velocity is scaled. Both results are zero without a pose action, and stay
// unrotated without a rig.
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
    DropGone();
    // Retry after the press: an object reaching a trigger shortly after it is still grabbed.
    if (!IsGrabbing() && !_grabInputs.empty() && Engine::Time::unscaledTime() < _timeGrabbed + GRAB_TIMER) {
        // Looks at all the triggers, not just the one pressed, and does not restamp _timeGrabbed,
        // so retries cannot stretch the window: a press at 5.0 is retried until 5.2.
        Best best = BestCandidate(nullptr);
        if (Interactables::IGrabbable* grabbable = best.grabbable.Get()) {
            Grab(*grabbable, best.gameObject.Get(), best.trigger.Get());
            // Only for an object now held: an attempt that merely cleared the sticky flag grabbed nothing.
            Engine::SceneObject* object = best.gameObject.Get();
            GrabTrigger* trigger = best.trigger.Get();
            if (_grabbed.Get() == grabbable && object != nullptr && trigger != nullptr &&
                trigger->ShouldDisableHandCollisionOnGrab())
                SetIgnoreCollisionWith(*object, true);
        }
    }
    RaiseRigEvent(UpdateEvent, _prevParentPose, _lastFrameSample, Engine::Time::unscaledDeltaTime());
}

void UserGrabHandler::FixedUpdate() {
    DropGone();
    // Has its own pair of samples, so steps and frames do not disturb each other's velocity or
    // moved flag.
    RaiseRigEvent(FixedUpdateEvent, _prevParentPoseFixed, _lastStepSample, Engine::Time::fixedDeltaTime());
}

void UserGrabHandler::RaiseRigEvent(Engine::CallbackList<void(IGrabHandler&, bool, Engine::Vector3)>& event,
                                    RigSample& previous, RigSample& lastSample, float deltaTime) {
    const RigSample current = CurrentRigSample();
    // The velocity is this frame's (or step's) own change, whatever the moved threshold did.
    const Engine::Vector3 velocity =
        deltaTime > 0.0f ? (current.position - lastSample.position) / deltaTime : Engine::Vector3::zero();
    // Updated even when nobody listens, so a listener added later gets the velocity of one frame
    // or step and not of the whole time before.
    lastSample = current;
    if (event.Empty()) return;
    // With a creep of 0.002 units per call, the first squared distance is 0.000004, below the
    // threshold, and previous stays put; the second is 0.000016, which counts as moved and makes
    // the current pose the new reference.
    const bool moved = (current.position - previous.position).sqrMagnitude() > MovedSquaredDistance ||
                       Engine::Quaternion::Dot(current.rotation, previous.rotation) < MovedRotationDot;
    if (moved) previous = current;
    event.Invoke(*this, moved, velocity);
}

} // namespace Verrin::Interaction::Handlers
