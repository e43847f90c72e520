#include "packages/reach-assist/ReachAssistPhysicsGrabHandler.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/EntityComponentExtensions.h"
#include "packages/entities/core/StandardComponents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/interaction/attributes/AttributesExtensions.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/hand/IHandColliders.h"
#include "packages/reach-assist/ReachAssistAttributes.h"
#include "packages/reach-assist/ReachAssistComponents.h"

namespace Verrin::ReachAssist {

using Engine::Quaternion;
using Engine::Vector3;
using Interaction::Interactables::GrabEventHandler;
using Interaction::Interactables::IGrabbable;

namespace {
constexpr std::size_t ColliderCapacity = 16;
constexpr float DirectionEpsilon = 1e-5f;

Vector3 NormalizedOrZero(Vector3 v) {
    const float length = v.magnitude();
    return length > DirectionEpsilon ? v / length : Vector3::zero();
}
} // namespace

ReachAssistPhysicsGrabHandler::ReachAssistPhysicsGrabHandler(
    std::shared_ptr<Interaction::Handlers::IGrabHandler> grabHandler,
    std::shared_ptr<Interaction::Hand::IHandColliders> handColliders, Settings settings)
    : _grabHandler(std::move(grabHandler)), _handColliders(std::move(handColliders)), _settings(settings) {
    _currentIgnoredColliders.reserve(ColliderCapacity);
    _collidersScratch.reserve(ColliderCapacity);
}

ReachAssistPhysicsGrabHandler::~ReachAssistPhysicsGrabHandler() {
    if (IGrabbable* grabbable = _grabbable.Get())
        grabbable->UnsubscribeStartGrabEvent(
            GrabEventHandler::From<&ReachAssistPhysicsGrabHandler::OnGrabbableStartGrab>(this));
}

void ReachAssistPhysicsGrabHandler::InjectMembers(Engine::DI::Injector& in) {
    in(_handEntity);
    in(_inputSource);
    in(_hapticAction);
}

void ReachAssistPhysicsGrabHandler::StartGrab(IGrabbable& grabbable) {
    StopGrab();
    _grabbable.Set(&grabbable);

    Engine::Component* component = _grabbable.Component();
    if (component != nullptr && Common::TryGetPhysicsBody(*component, _physicsBody)) {
        _hasBody = true;
        Entities::Entity entity;
        if (Entities::TryGetEntity(*_physicsBody.gameObject(), entity)) {
            _pulledEntity = entity;
            if (!_handEntity.IsNull() && !_handEntity.Has<HandIsReachAssistingComponent>())
                _handEntity.Add(HandIsReachAssistingComponent(entity));
            entity.WantToAdd<Entities::Components::ZeroGravityComponent>(this);
            entity.WantToAdd<IsBeingReachAssisted>(this);
        }
        _oldDrag = _physicsBody.drag();
        _physicsBody.SetDrag(0.0f);
        if (_hapticAction != nullptr) _hapticAction->Execute(_inputSource);
        if (_handColliders != nullptr) {
            _physicsBody.gameObject()->GetComponentsInChildren(_collidersScratch, true);
            for (Engine::Collider* collider : _collidersScratch) {
                _currentIgnoredColliders.emplace_back(collider);
                _handColliders->SetIgnoreCollisionWith(collider, true);
            }
            _collidersScratch.clear();
        }
    }
    grabbable.SubscribeStartGrabEvent(GrabEventHandler::From<&ReachAssistPhysicsGrabHandler::OnGrabbableStartGrab>(this));
}

void ReachAssistPhysicsGrabHandler::StopGrab() {
    if (!_grabbable && !_hasBody) return;
    if (IGrabbable* grabbable = _grabbable.Get())
        grabbable->UnsubscribeStartGrabEvent(
            GrabEventHandler::From<&ReachAssistPhysicsGrabHandler::OnGrabbableStartGrab>(this));
    if (_hasBody) {
        if (!_handEntity.IsNull()) _handEntity.Remove<HandIsReachAssistingComponent>();
        if (!_pulledEntity.IsNull()) {
            _pulledEntity.WantToRemove<Entities::Components::ZeroGravityComponent>(this);
            _pulledEntity.WantToRemove<IsBeingReachAssisted>(this);
        }
        if (!_physicsBody.IsNull()) _physicsBody.SetDrag(_oldDrag);
        if (_handColliders != nullptr)
            for (const Engine::Handle<Engine::Collider>& collider : _currentIgnoredColliders)
                if (Engine::Collider* live = collider.Get()) _handColliders->SetIgnoreCollisionWith(live, false);
        _currentIgnoredColliders.clear();
    }
    if (_hapticAction != nullptr) _hapticAction->Stop(_inputSource);
    _grabbable.Clear();
    _physicsBody = {};
    _hasBody = false;
    _pulledEntity = Entities::Entity::Null;
    _stuckTimer = 0.0f;
    _targetRotation = Quaternion::identity();
}

void ReachAssistPhysicsGrabHandler::OnGrabbableStartGrab(IGrabbable& grabbable,
                                                        Interaction::Handlers::IGrabHandler& grabHandler) {
    if (!(_grabbable == &grabbable)) {
        grabbable.UnsubscribeStartGrabEvent(
            GrabEventHandler::From<&ReachAssistPhysicsGrabHandler::OnGrabbableStartGrab>(this));
        return;
    }
    // The hand's own handler now holds the object and manages the hand's collisions with it; any other
    // holder does not, so the pulling hand takes its collisions back.
    if (&grabHandler == _grabHandler.get()) _currentIgnoredColliders.clear();
    StopGrab();
}

void ReachAssistPhysicsGrabHandler::FixedTick() {
    if (!_hasBody) return;
    IGrabbable* grabbable = _grabbable.Get();
    if (grabbable == nullptr || _physicsBody.IsNull()) {
        // The object was destroyed during the pull.
        StopGrab();
        return;
    }
    if (IGrabbable* held = _grabHandler->Grabbed(); held != nullptr && dynamic_cast<Engine::Component*>(held) != nullptr) {
        StopGrab();
        return;
    }

    const float deltaTime = Engine::Time::fixedDeltaTime();
    const Vector3 velocity = _physicsBody.velocity();
    const float sqrSpeed = velocity.sqrMagnitude();
    if (sqrSpeed < StuckSqrSpeed) {
        _stuckTimer += deltaTime;
        if (_stuckTimer > StuckTime) {
            _stuckTimer = 0.0f;
            StopGrab();
            return;
        }
    }

    Common::ITransform& handTransform = _grabHandler->Transform();
    Vector3 target = handTransform.position();
    if (auto* offset = Interaction::Attributes::GetAttribute<Interaction::Attributes::IGrabOffsetAttribute>(*grabbable)) {
        const Common::TransformStruct grabOffset = offset->GrabOffset();
        target += grabOffset.localPosition();
        Quaternion offsetRotation = grabOffset.localRotation();
        if (_grabHandler->IsMirrored()) {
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
    if (auto* multiplier = Interaction::Attributes::GetAttribute<IReachAssistForceMultiplierAttribute>(*grabbable)) {
        strength *= multiplier->GetForceMultiplier(*_grabHandler, *grabbable);
        forceMode = multiplier->ForceMode();
    }
    _physicsBody.AddForce(Vector3::Slerp(dir, dir - vdir, _settings._accuracy) * strength, forceMode);

    if (_targetRotation.eulerAngles() == Vector3::zero()) _targetRotation = Engine::Random::rotationUniform();

    const float distance = Vector3::Distance(target, _physicsBody.position());
    if (_hapticAction != nullptr)
        _hapticAction->SetAmplitudeMultiplier(_inputSource, distance * HapticAmplitudePerMetre);

    const float spinRate = distance > FarSpinDistance ? velocity.magnitude() * FarSpinPerSpeed : sqrSpeed;
    _physicsBody.SetRotation(Quaternion::Slerp(_physicsBody.rotation(), _targetRotation, spinRate * deltaTime));

    if (sqrDistance < _settings._minGrabDistance * _settings._minGrabDistance) {
        _targetRotation = Quaternion::identity();
        _grabHandler->ForceStartGrab(*grabbable);
    }
}

} // namespace Verrin::ReachAssist
