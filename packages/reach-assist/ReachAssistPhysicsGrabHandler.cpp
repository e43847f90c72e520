/*
 * Pulls one grabbable at a time to the hand and undoes the side effects afterwards. StartGrab
 * records the body's drag, the entity and the ignored colliders, FixedTick pushes and turns the
 * body each physics step, and StopGrab restores what was recorded. The pull ends through StopGrab,
 * whether the caller asks for it, the object or hand is lost, the body is stuck, or
 * OnGrabbableStartGrab hears that the object was grabbed. _hasBody tells whether there is a body
 * to move and restore.
 */
#include "packages/reach-assist/ReachAssistPhysicsGrabHandler.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/attributes/AttributesExtensions.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/reach-assist/ReachAssistAttributes.h"
#include "packages/reach-assist/ReachAssistComponents.h"

namespace Verrin::ReachAssist {

using Engine::Quaternion;
using Engine::Vector3;
using Interaction::Interactables::IGrabbable;
// A grabbable's grab event; the grab handler's event of that name has its arguments the other way round.
using GrabbableGrabEventHandler = Interaction::Interactables::GrabEventHandler;

namespace {
constexpr std::size_t ColliderCapacity = 16;
constexpr float DirectionEpsilon = 1e-5f;

// Lengths up to 1e-5 give zero instead of a division by almost nothing, so a body at rest has no
// direction to steer against.
Vector3 NormalizedOrZero(Vector3 v) {
    const float length = v.magnitude();
    return length > DirectionEpsilon ? v / length : Vector3::zero();
}
} // namespace

ReachAssistPhysicsGrabHandler::ReachAssistPhysicsGrabHandler(
    Engine::Ref<Interaction::Handlers::IGrabHandler> grabHandler,
    Engine::Ref<Interaction::Hand::IHandColliders> handColliders, Settings settings)
    : _grabHandler(std::move(grabHandler)), _handColliders(std::move(handColliders)), _settings(settings) {
    _currentIgnoredColliders.reserve(ColliderCapacity);
    _collidersScratch.reserve(ColliderCapacity);
}

// A pull in progress gives back its body's drag, its entity's gravity and the hand's collisions.
ReachAssistPhysicsGrabHandler::~ReachAssistPhysicsGrabHandler() { StopGrab(); }

void ReachAssistPhysicsGrabHandler::InjectMembers(Engine::DI::Injector& in) {
    in(_handEntity);
    in(_inputSource);
    in(_hapticAction);
}

void ReachAssistPhysicsGrabHandler::StartGrab(IGrabbable& grabbable) {
    // Refuses a grabbable that could not be checked later, before anything changes.
    Engine::Ref<IGrabbable> pulled = &grabbable;
    // The old pull is undone before anything is recorded: pulling the same body again would
    // otherwise store its drag of 0 as the value to restore.
    StopGrab();
    _grabbable = pulled;

    auto* component = dynamic_cast<Engine::Component*>(&grabbable);
    // A grabbable that is no component or has no physics body leaves _hasBody false: it is
    // remembered and subscribed to, but FixedTick does not move it.
    if (component != nullptr && Common::TryGetPhysicsBody(*component, _physicsBody)) {
        _hasBody = true;
        Entities::Entity entity;
        if (Entities::TryGetEntity(*_physicsBody.gameObject(), entity)) {
            _pulledEntity = entity;
            if (!_handEntity.IsNull() && !_handEntity.Has<HandIsReachAssistingComponent>())
                _handEntity.Add(HandIsReachAssistingComponent(entity));
            // Both requests are made in this handler's name, and StopGrab withdraws them under the
            // same owner.
            entity.WantToAdd<Entities::Components::ZeroGravityComponent>(this);
            entity.WantToAdd<IsBeingReachAssisted>(this);
        }
        _oldDrag = _physicsBody.drag();
        _physicsBody.SetDrag(0.0f);
        if (Input::IHapticAction* haptics = _hapticAction.Get()) haptics->Execute(_inputSource);
        if (Interaction::Hand::IHandColliders* handColliders = _handColliders.Get()) {
            _physicsBody.gameObject()->GetComponentsInChildren(_collidersScratch, true);
            for (Engine::Collider* collider : _collidersScratch) {
                // Kept as handles, since a collider may be destroyed before StopGrab turns its
                // collisions back on.
                _currentIgnoredColliders.emplace_back(collider);
                handColliders->SetIgnoreCollisionWith(collider, true);
            }
            _collidersScratch.clear();
        }
    }
    grabbable.SubscribeStartGrabEvent(
        GrabbableGrabEventHandler::From<&ReachAssistPhysicsGrabHandler::OnGrabbableStartGrab>(this));
}

void ReachAssistPhysicsGrabHandler::StopGrab() {
    // Makes a repeated call do nothing. _hasBody is tested too, because a grabbable destroyed
    // during the pull still leaves changes to undo.
    if (!_grabbable && !_hasBody) return;
    if (IGrabbable* grabbable = _grabbable.Get())
        grabbable->UnsubscribeStartGrabEvent(
            GrabbableGrabEventHandler::From<&ReachAssistPhysicsGrabHandler::OnGrabbableStartGrab>(this));
    if (_hasBody) {
        if (!_handEntity.IsNull()) _handEntity.Remove<HandIsReachAssistingComponent>();
        if (!_pulledEntity.IsNull()) {
            _pulledEntity.WantToRemove<Entities::Components::ZeroGravityComponent>(this);
            _pulledEntity.WantToRemove<IsBeingReachAssisted>(this);
        }
        if (!_physicsBody.IsNull()) _physicsBody.SetDrag(_oldDrag);
        if (Interaction::Hand::IHandColliders* handColliders = _handColliders.Get())
            for (const Engine::Handle<Engine::Collider>& collider : _currentIgnoredColliders)
                if (Engine::Collider* live = collider.Get()) handColliders->SetIgnoreCollisionWith(live, false);
        _currentIgnoredColliders.clear();
    }
    if (Input::IHapticAction* haptics = _hapticAction.Get()) haptics->Stop(_inputSource);
    _grabbable.Reset();
    _physicsBody = {};
    _hasBody = false;
    _pulledEntity = Entities::Entity::Null;
    _stuckTimer = 0.0f;
    _targetRotation = Quaternion::identity();
}

void ReachAssistPhysicsGrabHandler::OnGrabbableStartGrab(IGrabbable& grabbable,
                                                        Interaction::Handlers::IGrabHandler& grabHandler) {
    // An event from a grabbable other than the current one only drops that subscription; the pull
    // in progress goes on.
    if (_grabbable.Get() != &grabbable) {
        grabbable.UnsubscribeStartGrabEvent(
            GrabbableGrabEventHandler::From<&ReachAssistPhysicsGrabHandler::OnGrabbableStartGrab>(this));
        return;
    }
    // The hand's own handler now holds the object and manages the hand's collisions with it; any other
    // holder does not, so the pulling hand takes its collisions back.
    if (&grabHandler == _grabHandler.Get()) _currentIgnoredColliders.clear();
    // Comes after the clearing, because it turns collisions back on for each collider still
    // listed.
    StopGrab();
}

void ReachAssistPhysicsGrabHandler::FixedTick() {
    if (!_hasBody) return;
    IGrabbable* grabbable = _grabbable.Get();
    Interaction::Handlers::IGrabHandler* grabHandler = _grabHandler.Get();
    if (grabbable == nullptr || grabHandler == nullptr || _physicsBody.IsNull()) {
        // The object or the hand was destroyed during the pull.
        StopGrab();
        return;
    }
    if (IGrabbable* held = grabHandler->Grabbed(); held != nullptr && dynamic_cast<Engine::Component*>(held) != nullptr) {
        StopGrab();
        return;
    }

    const float deltaTime = Engine::Time::fixedDeltaTime();
    const Vector3 velocity = _physicsBody.velocity();
    const float sqrSpeed = velocity.sqrMagnitude();
    // A squared speed of 0.001 is about 0.032 m/s. Faster steps do not reset the timer, so slow
    // ones add up over the whole pull; at 0.02 s per step just over 50 of them end it.
    if (sqrSpeed < StuckSqrSpeed) {
        _stuckTimer += deltaTime;
        if (_stuckTimer > StuckTime) {
            _stuckTimer = 0.0f;
            StopGrab();
            return;
        }
    }

    Common::ITransform& handTransform = grabHandler->Transform();
    Vector3 target = handTransform.position();
    if (auto* offset = Interaction::Attributes::GetAttribute<Interaction::Attributes::IGrabOffsetAttribute>(*grabbable)) {
        const Common::TransformStruct grabOffset = offset->GrabOffset();
        target += grabOffset.localPosition();
        Quaternion offsetRotation = grabOffset.localRotation();
        // Negating x and w reverses the turn about y and z but not about x: 90 degrees about y,
        // (0, 0.707, 0, 0.707), becomes (0, 0.707, 0, -0.707), which is -90 degrees.
        if (grabHandler->IsMirrored()) {
            offsetRotation.x = -offsetRotation.x;
            offsetRotation.w = -offsetRotation.w;
        }
        _targetRotation = handTransform.rotation() * offsetRotation;
    }

    const Vector3 toTarget = target - _physicsBody.worldCenterOfMass();
    const float sqrDistance = toTarget.sqrMagnitude();
    const Vector3 dir = NormalizedOrZero(toTarget);
    const Vector3 vdir = NormalizedOrZero(velocity);

    float strength = _settings._forceStrength;
    Engine::ForceMode forceMode = Engine::ForceMode::Acceleration;
    // The attribute sets the force mode as well as scaling the strength; without it, Acceleration
    // makes the pull independent of the body's mass.
    if (auto* multiplier = Interaction::Attributes::GetAttribute<IReachAssistForceMultiplierAttribute>(*grabbable)) {
        strength *= multiplier->GetForceMultiplier(*grabHandler, *grabbable);
        forceMode = multiplier->ForceMode();
    }
    // At accuracy 0 the push points straight at the target; towards 1 the direction of travel is
    // subtracted. With dir (1, 0, 0) and vdir (0, 0, 1) the far end is (1, 0, -1), which brakes
    // the sideways drift.
    _physicsBody.AddForce(Vector3::Slerp(dir, dir - vdir, _settings._accuracy) * strength, forceMode);

    // Zero angles stand for no target yet. Without a grab offset, the random orientation drawn
    // here is kept for the following steps.
    if (_targetRotation.eulerAngles() == Vector3::zero()) _targetRotation = Engine::Random::rotationUniform();

    const float distance = Vector3::Distance(target, _physicsBody.position());
    if (Input::IHapticAction* haptics = _hapticAction.Get())
        haptics->SetAmplitudeMultiplier(_inputSource, distance * HapticAmplitudePerMetre);

    // Beyond 0.8 m the turn rate grows with speed, nearer with its square, so a slow body turns
    // less close to the hand: at 0.5 m/s the rate is 0.75 far and 0.25 near.
    const float spinRate = distance > FarSpinDistance ? velocity.magnitude() * FarSpinPerSpeed : sqrSpeed;
    _physicsBody.SetRotation(Quaternion::Slerp(_physicsBody.rotation(), _targetRotation, spinRate * deltaTime));

    if (sqrDistance < _settings._minGrabDistance * _settings._minGrabDistance) {
        _targetRotation = Quaternion::identity();
        // Comes last: the grab can reach OnGrabbableStartGrab, whose StopGrab clears the fields
        // this step works with.
        grabHandler->ForceStartGrab(*grabbable);
    }
}

} // namespace Verrin::ReachAssist
