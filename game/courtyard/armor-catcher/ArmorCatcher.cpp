/*
 * Runs the armour as a loop of state routines that share _CurrentState and _targetObject. Trigger
 * callbacks start or abandon a catch by writing the state; the running routine notices on its next
 * step, returns, and FSM starts the routine for the new state. Grabbing hands the object to the
 * scripted grab handler, Throw releases and launches it once its loop ends, and ThrowEnd clears
 * the target. Work that must outlast a state, such as restoring collision layers or switching off
 * the IK, is left to delayed calls.
 */
#include "game/courtyard/armor-catcher/ArmorCatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/courtyard/armor-catcher/ArmorCatcherComponents.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/user/IUserHand.h"

namespace WildWeave {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using Verrin::Interaction::Interactables::Grabbable;
namespace Components = Verrin::Entities::Components;

ArmorCatcher::ArmorCatcher() {
    // A function-local static is initialised once, so the type is registered at the first
    // construction and not again for later instances.
    static const bool registered = (Engine::ComponentTypes::Register<ArmorCatcher>(&ArmorCatcher::CopyFields), true);
    (void)registered;
}

// Carries over the editor fields and the state, but not the runtime ones such as the target, the
// last throw time or _monitoring. The monitoring flag has to stay per instance, since it records
// whether this instance made a start call. A new editor field must be added here to be copied.
void ArmorCatcher::CopyFields(const ArmorCatcher& from, ArmorCatcher& to) {
    to._CurrentState = from._CurrentState;
    to._FullBodyIK = from._FullBodyIK;
    to._HandEffector_R = from._HandEffector_R;
    to._HandBone_R = from._HandBone_R;
    to._animator = from._animator;
    to._GazeTarget = from._GazeTarget;
    to._REF_PlayerCompass = from._REF_PlayerCompass;
    to._artificialGrabHandler = from._artificialGrabHandler;
    to._AUDIO_Clips = from._AUDIO_Clips;
    to._REF_AudioSource = from._REF_AudioSource;
    to._delayForThrowingAgain = from._delayForThrowingAgain;
    to._forceMultiplier = from._forceMultiplier;
    to._forceRange = from._forceRange;
    to._forceMultiplierForArticulation = from._forceMultiplierForArticulation;
    to._lesserUpMultiplier = from._lesserUpMultiplier;
    to._upMultiplier = from._upMultiplier;
    to._oneInChanceForUpper = from._oneInChanceForUpper;
    to._excludeGrabbedObjectLayers = from._excludeGrabbedObjectLayers;
}

// The user info is optional. Without it LetGoAndThrow has no hand to aim at and uses the object's
// own position.
void ArmorCatcher::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userInfo); }

void ArmorCatcher::OnEnable() {
    // The flag pairs each StartMonitoring with one StopMonitoring in OnDisable, whatever the order
    // of calls.
    if (!_monitoring) {
        _monitoring = true;
        EntityComponentRemoveMonitor<IsGrabbedComponent>::StartMonitoring();
    }
    DisableIK();
    if (const Engine::Transform* gaze = _GazeTarget.Get()) _initGazeTarget = gaze->position();
    // LetGoAndThrow may scale _forceMultiplier for one throw and then restores it from this copy.
    // A multiplier changed while the component is enabled therefore lasts only until the next
    // launch.
    _originalMultiplier = _forceMultiplier;
    StartRoutine(FSM());
}

void ArmorCatcher::OnDisable() {
    if (_monitoring) {
        _monitoring = false;
        EntityComponentRemoveMonitor<IsGrabbedComponent>::StopMonitoring();
    }
    StopAllRoutines();
}

bool ArmorCatcher::IsLookingWithinAngle(float aRange) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return false;
    const Engine::Transform& eye = camera->transform();
    Vector3 toArmour = transform().position() - eye.position();
    // The compass, when set, is moved to the eye and turned to the armour, and its forward axis is
    // the direction compared. The query thus changes the compass transform; without one the plain
    // difference vector serves.
    if (Engine::Transform* compass = _REF_PlayerCompass.Get()) {
        compass->SetPosition(eye.position());
        compass->LookAt(transform().position());
        toArmour = compass->forward();
    }
    const Vector3 forward = eye.forward();
    // With a vector of almost no length, as when the camera sits at the armour's position, there
    // is no angle to measure. It counts as 0 degrees, so a range of 45 passes and a range of 0
    // does not.
    if (forward.magnitude() * toArmour.magnitude() < 1e-15f) return 0.0f < aRange;
    return Vector3::Angle(forward, toArmour) < aRange;
}

bool ArmorCatcher::TryGetLaunchAngle(float x, float y, float v, float& anglePlus, float& angleMinus) {
    return TryGetLaunchAngle(x, y, v, Engine::Physics::gravity().magnitude(), anglePlus, angleMinus);
}

// Solves tan(angle) = (v^2 +- sqrt(d)) / (g * x), where a negative d means the point is out of
// reach. With v = 5, g = 9.81, x = 2, y = 0: d is about 240 and its root 15.5, giving about 64
// degrees for the plus angle and 26 for the minus. At v = 2.5 the same point makes d negative.
bool ArmorCatcher::TryGetLaunchAngle(float x, float y, float v, float g, float& anglePlus, float& angleMinus) {
    const float w = v * v;
    const float d = w * w - g * (2.0f * y * w + g * x * x);
    if (d < 0.0f) {
        anglePlus = angleMinus = 0.0f;
        return false;
    }
    const float root = std::sqrt(d);
    // atan2 copes with x = 0, a target straight above, where a division would fail; the plus angle
    // is then 90 degrees.
    anglePlus = std::atan2(w + root, g * x);
    angleMinus = std::atan2(w - root, g * x);
    return true;
}

void ArmorCatcher::AnimateHandIK(float from, float to, float time) {
    Engine::Tweens::To(Engine::Delegate<float()>::FromLambda(this, [this] { return _handPositionWeight; }),
                       Engine::Delegate<void(float)>::FromLambda(this, [this](float value) { Change(value); }), to, time)
        .SetTarget(this);
    // The tween is given only its end value and reads the current weight through the getter, so
    // the starting value has to be written to the weight itself.
    _handPositionWeight = from;
}

void ArmorCatcher::DisableIK() {
    if (Engine::Behaviour* ik = _FullBodyIK.Get()) ik->SetEnabled(false);
}

// Only one thrown object and one saved mask are remembered, so this must run before the next
// throw. The 0.5 s delay before it is shorter than the 1 s rest in ThrowEnd. An object gone by
// then is skipped.
void ArmorCatcher::RevertExcludeLayersOnThrownObject() {
    Engine::Transform* thrown = _lastThrownObject.Get();
    if (thrown == nullptr) return;
    Verrin::Common::PhysicsBody body;
    if (Verrin::Common::TryGetPhysicsBody(thrown->sceneObject(), body)) body.SetExcludeLayers(_previousGrabbedObjectExcludeLayers);
}

void ArmorCatcher::OnTriggerStay(Engine::Collider& other) {
    if (_CurrentState != State::Idle || other.attachedRigidbody() == nullptr) return;
    Entity entity;
    if (!Verrin::Entities::TryGetEntity(other, entity)) return;
    Components::ScaleComponent scale;
    if (!entity.TryGet(scale) || scale.Scale > MaxCatchScale) return;
    if (entity.IsPartOfUser()) return;
    if (Components::ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(entity, Components::MagicImmunities::Physics)) return;
    const Engine::SceneObject* object = Components::GetGameObject(entity);
    if (object == nullptr || object->GetComponent<Grabbable>() == nullptr) return;
    // Either condition is enough: an object someone holds may be caught even when the player looks
    // elsewhere, and a loose one only while the player looks this way.
    if (!IsLookingWithinAngle(LookAngle) && !entity.Has<IsGrabbedComponent>()) return;
    if (!(Engine::Time::time() > _timeOfLastThrow + _delayForThrowingAgain)) return;
    // The collider may belong to a part of a larger object, so the root entity becomes the target.
    // FindGrabbable later looks for the Grabbable on that root first and then among its children.
    _targetObject = entity.GetRootParent();
    _CurrentState = State::Grabbing;
}

void ArmorCatcher::OnTriggerExit(Engine::Collider&) {
    // Exits matter only during the reach. In the later states the object is held or thrown, and
    // its leaving the trigger must not break off the throw.
    if (!_targetObject.IsNull() && _CurrentState == State::Grabbing) _CurrentState = State::Idle;
}

void ArmorCatcher::OnCollisionEnter(const Engine::Collision& collision) {
    Entity entity;
    if (!Verrin::Entities::TryGetEntity(collision, entity)) return;
    if (!entity.Has<CrossbowBoltComponent>() || !entity.IsComponentEnabled<CrossbowBoltComponent>()) return;
    if (_AUDIO_Clips.empty()) return;
    // The clip list is public and may have become shorter since the last hit, so the stored index
    // is checked before use. With three clips the order is 0, 1, 2, 0; the empty list has already
    // returned, which also keeps the modulo below from dividing by zero.
    if (_audioIndex >= static_cast<int>(_AUDIO_Clips.size())) _audioIndex = 0;
    if (Engine::AudioSource* source = _REF_AudioSource.Get()) source->PlayOneShot(_AUDIO_Clips[static_cast<size_t>(_audioIndex)].Get());
    _audioIndex = (_audioIndex + 1) % static_cast<int>(_AUDIO_Clips.size());
}

void ArmorCatcher::SetThrowing(bool throwing) const {
    if (Engine::Animator* animator = _animator.Get()) animator->SetBool("IsThrowing", throwing);
}

Grabbable* ArmorCatcher::FindGrabbable() const {
    const Engine::SceneObject* object = Components::GetGameObject(_targetObject);
    if (object == nullptr) return nullptr;
    if (auto* own = object->GetComponent<Grabbable>()) return own;
    return object->GetComponentInChildren<Grabbable>();
}

// Each state routine yields at least once before it returns, so the loop cannot spin within one
// step even if the state keeps changing.
Engine::Routine ArmorCatcher::FSM() {
    for (;;) {
        switch (_CurrentState) {
        case State::Idle: co_yield Idle(); break;
        case State::Grabbing: co_yield Grabbing(); break;
        case State::GettingReady: co_yield GettingReady(); break;
        case State::Throw: co_yield Throw(); break;
        case State::ThrowEnd: co_yield ThrowEnd(); break;
        // SetState accepts any value of the enum's underlying type. Without this yield an unlisted
        // one would loop here forever.
        default: co_yield nullptr; break;
        }
    }
}

Engine::Routine ArmorCatcher::Idle() {
    if (Engine::Transform* gaze = _GazeTarget.Get()) gaze->SetPosition(_initGazeTarget);
    SetThrowing(false);
    co_yield nullptr;
    while (_CurrentState == State::Idle) co_yield nullptr;
}

Engine::Routine ArmorCatcher::Grabbing() {
    if (Engine::Behaviour* ik = _FullBodyIK.Get()) ik->SetEnabled(true);
    Engine::Transform* effector = _HandEffector_R.Get();
    // The effector starts at the hand bone, so the reach begins from where the hand is and not
    // from where the previous reach ended.
    if (effector != nullptr && _HandBone_R.Get() != nullptr) effector->SetPosition(_HandBone_R.Get()->transform().position());
    AnimateHandIK(0.0f, 1.0f, 0.2f);
    co_yield nullptr;
    while (_CurrentState == State::Grabbing) {
        CheckGrabbedObjectState();
        // CheckGrabbedObjectState covers only a null target, so an entity destroyed during the
        // reach is tested for here as well.
        if (_targetObject.IsNull() || _targetObject.IsDestroyed()) {
            _CurrentState = State::Idle;
            break;
        }
        Grabbable* grabbable = FindGrabbable();
        _currentGrabbable = grabbable;
        if (grabbable != nullptr) {
            const Vector3 at = grabbable->transform().position();
            const Engine::Transform* target = Components::GetTransform(_targetObject);
            if (Engine::Transform* gaze = _GazeTarget.Get(); gaze != nullptr && target != nullptr) gaze->SetPosition(target->position());
            effector = _HandEffector_R.Get();
            if (effector != nullptr) {
                // The share of the remaining gap closed this frame: about 0.83 at 60 frames per
                // second, all of it at 50 or fewer. The clamp keeps a long frame from carrying the
                // hand past the object.
                const float step = std::clamp(Engine::Time::deltaTime() * 50.0f, 0.0f, 1.0f);
                effector->SetPosition(effector->position() + (at - effector->position()) * step);
            }
            // Without an effector there is no distance to close, so the object counts as reached
            // and the catch still goes ahead.
            if (effector == nullptr || (at - effector->position()).magnitude() < ReachDistance) {
                // Whoever holds it lets go, so that the armour's own handler can take it.
                if (_targetObject.Has<IsGrabbedComponent>() || grabbable->IsGrabbed())
                    Verrin::Interaction::Interactables::ForceStopGrab(*grabbable);
                if (Engine::Transform* moved = Components::GetTransform(_targetObject); moved != nullptr && _HandBone_R.Get() != nullptr) {
                    const Vector3 hand = _HandBone_R.Get()->transform().position();
                    Verrin::Common::PhysicsBody body;
                    // Body and transform are both placed at the hand, so physics and scene agree
                    // on the position before the grab handler takes over.
                    if (Components::TryGetPhysicsBody(_targetObject, body)) body.SetPosition(hand);
                    moved->SetPosition(hand);
                }
                if (auto* handler = _artificialGrabHandler.Get()) handler->ForceStartGrab(*grabbable);
                _targetObject.AddOrReplace(GrabbedByArmorCatcherComponent{});
                _CurrentState = State::GettingReady;
                break;
            }
        }
        co_yield nullptr;
    }
    AnimateHandIK(1.0f, 0.0f, 0.3f);
}

Engine::Routine ArmorCatcher::GettingReady() {
    const float deadline = Engine::Time::time() + 0.3f;
    co_yield nullptr;
    while (_CurrentState == State::GettingReady) {
        CheckGrabbedObjectState();
        // The state is tested again because the check above may just have set Idle, which the
        // deadline must not overwrite. Throw and ThrowEnd use the same pattern.
        if (_CurrentState == State::GettingReady && Engine::Time::time() > deadline) _CurrentState = State::Throw;
        if (_CurrentState != State::GettingReady) break;
        co_yield nullptr;
    }
}

Engine::Routine ArmorCatcher::Throw() {
    SetThrowing(true);
    const float deadline = Engine::Time::time() + 0.4f;
    co_yield nullptr;
    while (_CurrentState == State::Throw) {
        CheckGrabbedObjectState();
        if (_CurrentState == State::Throw && Engine::Time::time() > deadline) _CurrentState = State::ThrowEnd;
        if (_CurrentState != State::Throw) break;
        co_yield nullptr;
    }
    // The release stands after the loop, so it runs however the state was left, whether by the
    // deadline or by a SetState call from an animation event.
    auto* handler = _artificialGrabHandler.Get();
    if (!_targetObject.IsNull() && handler != nullptr && handler->IsGrabbing()) LetGoAndThrow();
    // Not held after all (taken away meanwhile): the mark goes with the armour's claim.
    else if (!_targetObject.IsNull() && !_targetObject.IsDestroyed()) _targetObject.Remove<GrabbedByArmorCatcherComponent>();
}

void ArmorCatcher::LetGoAndThrow() {
    // A local copy keeps the release, the event and the launch on the same entity. _targetObject
    // itself stays set, because CheckGrabbedObjectState would otherwise cut ThrowEnd short.
    const Entity target = _targetObject;
    if (auto* handler = _artificialGrabHandler.Get()) handler->ForceStopGrab();
    if (target.IsDestroyed()) return;
    target.Remove<GrabbedByArmorCatcherComponent>();
    Verrin::Common::PhysicsBody body;
    if (!target.IsDestroyed() && Components::TryGetPhysicsBody(target, body)) {
        // Raised before the velocities are cleared and set, so a velocity that a listener gives
        // the body does not survive into the launch.
        target.Event(ArmorCatcherThrowEvent{}).Invoke();
        body.SetVelocity(Vector3::zero());
        body.SetAngularVelocity(Vector3::zero());
        const Vector3 p = Components::GetTransform(target) != nullptr ? Components::GetTransform(target)->position() : body.position();
        // With no hands known, the aim stays at the object itself. At the default settings and
        // gravity 9.81, the point 0.4 m above is out of reach at 2.5 m/s, so the fallback below
        // sends the object straight up at 4 * 1.25 = 5 m/s.
        Vector3 h = p;
        if (_userInfo != nullptr && _userInfo->LeftHand() != nullptr && _userInfo->RightHand() != nullptr) {
            const Vector3 left = _userInfo->LeftHand()->Transform().position();
            const Vector3 right = _userInfo->RightHand()->Transform().position();
            h = (left - p).magnitude() < (right - p).magnitude() ? left : right;
        }
        const float x = (Vector3(h.x, 0.0f, h.z) - Vector3(p.x, 0.0f, p.z)).magnitude();
        const float y = h.y + _lesserUpMultiplier - p.y;
        if (body.isArticulationBody()) {
            // An articulated body's direct children have bodies of their own, and their leftover
            // motion would disturb the launch.
            for (const Entity child : target.GetDirectChildren()) {
                Verrin::Common::PhysicsBody childBody;
                if (!Components::TryGetPhysicsBody(child, childBody)) continue;
                childBody.SetVelocity(Vector3::zero());
                childBody.SetAngularVelocity(Vector3::zero());
            }
            _forceMultiplier *= _forceMultiplierForArticulation;
        }
        // The launch speed grows with distance. At the default 1.25 per metre, a hand 4 m away
        // gives 5 m/s, 1 m is raised to the minimum 2.5, and 20 m is cut to 15. A multiplier of 0,
        // the articulation default, gives the minimum.
        const float v = std::clamp(((h - p) * _forceMultiplier).magnitude(), _forceRange.min, _forceRange.max);
        float anglePlus = 0.0f, angleMinus = 0.0f;
        if (TryGetLaunchAngle(x, y, v, anglePlus, angleMinus)) {
            // The lower bound of 1 keeps the range from being empty. With 5, draws 1 to 4 take the
            // lobbed angle and 0 the flat one.
            const int r = Engine::Random::Range(0, std::max(1, _oneInChanceForUpper));
            const float theta = ThrowsLobbed(r, _oneInChanceForUpper) ? anglePlus : angleMinus;
            // The launch's forward speed along the level direction to the hand, its rise along world up.
            const Vector3 flat(h.x - p.x, 0.0f, h.z - p.z);
            // With the hand directly above or below there is no level direction to normalise. The
            // launch angle is then close to vertical, so the fallback direction hardly matters.
            const Vector3 toward = flat.magnitude() > 1e-6f ? flat.normalized() : Vector3::forward();
            body.SetVelocity(toward * (v * std::cos(theta)) + Vector3::up() * (v * std::sin(theta)));
        } else {
            // The body's velocity was cleared above, so this change is its whole launch velocity.
            // A hand 4 m away at the same height gives 5 m/s forward and 5 m/s up at the defaults.
            body.AddForce(((h + Vector3::up() * _upMultiplier) - p) * _forceMultiplier, Engine::ForceMode::VelocityChange);
        }
        _forceMultiplier = _originalMultiplier;
    }
    Engine::Transform* thrown = Components::GetTransform(target);
    _lastThrownObject = thrown;
    if (!body.IsNull() && thrown != nullptr) {
        // The mask must be saved before it is replaced, as the delayed revert has no other record
        // of it.
        _previousGrabbedObjectExcludeLayers = body.excludeLayers();
        body.SetExcludeLayers(_excludeGrabbedObjectLayers);
        // The armour may be destroyed before the delay runs out, so the callback goes through a
        // handle and does nothing if it is gone.
        const Engine::Handle<ArmorCatcher> self(this);
        Verrin::Common::DelayedInvoke::DelayScaled(
            Engine::Action::FromLambda(this, [self] {
                if (ArmorCatcher* catcher = self.Get()) catcher->RevertExcludeLayersOnThrownObject();
            }),
            0.5f);
    }
}

Engine::Routine ArmorCatcher::ThrowEnd() {
    const float deadline = Engine::Time::time() + 1.0f;
    co_yield nullptr;
    while (_CurrentState == State::ThrowEnd) {
        CheckGrabbedObjectState();
        if (_CurrentState == State::ThrowEnd && Engine::Time::time() > deadline) _CurrentState = State::Idle;
        if (_CurrentState != State::ThrowEnd) break;
        co_yield nullptr;
    }
    SetThrowing(false);
    const Engine::Handle<ArmorCatcher> self(this);
    // The default 2 s throw delay, counted from this same moment, keeps a new catch from starting
    // before this call. With a delay under 1 s it could switch the IK off during the next reach.
    Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self] {
                                                   if (ArmorCatcher* catcher = self.Get()) catcher->DisableIK();
                                               }),
                                               1.0f);
    // The target is released only here, and the wait for the next catch is counted from this
    // point, not from the launch.
    if (!_targetObject.IsNull()) {
        _targetObject = Entity::Null;
        _timeOfLastThrow = Engine::Time::time();
    }
}

} // namespace WildWeave
