/*
 * Pulls a telekinetically held object into the hand when the user jerks the hand back. While
 * _isGrabbing is false, each physics step runs CheckObject to look for that gesture; once it is
 * true, MoveObject drives the chosen body instead. A pull is marked on both sides, with
 * TelekinesisForceGrabbedComponent on the object naming the hand and IsTelekinesisForceGrabbing on
 * the hand. It ends when the object loses its grabbed mark, grabbable or body, when the hand
 * touches it, or when the hand starts an ordinary grab.
 */
#include "game/magic/telekinesis/TelekinesisForceGrab.h"

#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "game/concepts/components/EnemyComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/attributes/AttributesExtensions.h"
#include "packages/interaction/attributes/GrabOffsetAttributeExtensions.h"
#include "packages/interaction/contracts/InputActions.h"

namespace WildWeave {

using Verrin::Common::TransformUtil;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::EntityComponentsRegistry;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Interaction::Interactables::IGrabbable;

namespace {

// Answers null for an entity without a scene object, without a grabbable or with a disabled one,
// so callers need a single check.
IGrabbable* EnabledGrabbable(Entity entity) {
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(entity);
    IGrabbable* grabbable = object != nullptr ? object->GetComponent<IGrabbable>() : nullptr;
    return grabbable != nullptr && grabbable->IsEnabled() ? grabbable : nullptr;
}

} // namespace

TelekinesisForceGrab::TelekinesisForceGrab() {
    // Registered once for the type, on the first construction.
    static const bool registered =
        (Engine::ComponentTypes::Register<TelekinesisForceGrab>(&TelekinesisForceGrab::CopyFields), true);
    (void)registered;
}

TelekinesisForceGrab::~TelekinesisForceGrab() { OnDisable(); }

// Settings only: the pull in progress and the injected members stay with their own instance.
void TelekinesisForceGrab::CopyFields(const TelekinesisForceGrab& from, TelekinesisForceGrab& to) {
    to._force = from._force;
    to._collectionOfForceGrabSounds = from._collectionOfForceGrabSounds;
}

void TelekinesisForceGrab::InjectMembers(Engine::DI::Injector& in) {
    in(_inputSource);
    in(_inputPose, Verrin::Interaction::InputActions::Pose);
    in(_userInfo);
    in.Optional(_grabHandler);
    in(_entity);
}

void TelekinesisForceGrab::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&TelekinesisForceGrab::OnIsGrabbingComponentAdded>(this, 0);
    EntityEvents::SubscribeTo<&TelekinesisForceGrab::OnEntityTouchStartedEvent>(this, 0);
    EntityEvents::SubscribeTo<&TelekinesisForceGrab::OnTelekinesisForceGrabbedComponentAddedEvent>(this, 0);
}

void TelekinesisForceGrab::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&TelekinesisForceGrab::OnIsGrabbingComponentAdded>(this);
    EntityEvents::UnsubscribeFrom<&TelekinesisForceGrab::OnEntityTouchStartedEvent>(this);
    EntityEvents::UnsubscribeFrom<&TelekinesisForceGrab::OnTelekinesisForceGrabbedComponentAddedEvent>(this);
}

void TelekinesisForceGrab::FixedUpdate() {
    if (_isGrabbing)
        MoveObject();
    else
        CheckObject();
}

Engine::Vector3 TelekinesisForceGrab::TargetPoint() const {
    auto* grabHandler = _grabHandler.Get();
    if (grabHandler == nullptr) return transform().position();
    // The offset is stored in the grab handler's space and converted on each call, so the target
    // follows the hand as it moves and turns.
    return TransformUtil::TransformPoint(grabHandler->Transform(), _targetLocalPosition, true);
}

// Falls from 450 at the start distance to 50 at the target, so the object arrives slowly. For a
// start of 2, a distance of 1 gives t = 0.5 and a gain of 250. Beyond the start distance t is
// clamped to 0, and a start distance of zero keeps 450 rather than dividing by it.
float TelekinesisForceGrab::Gain(float distance, float startDistance) {
    const float t = startDistance != 0.0f ? Engine::Mathf::Clamp01((distance - startDistance) / (0.0f - startDistance)) : 0.0f;
    return 450.0f - 400.0f * t;
}

void TelekinesisForceGrab::CheckObject() {
    const Engine::Vector3 here = transform().position();
    Entity nearest;
    IGrabbable* nearestGrabbable = nullptr;
    float nearestDistance = Engine::Mathf::Infinity;
    for (Entity entity : EntityComponentsRegistry<TelekinesisGrabbedComponent>::GetEntities()) {
        // The registry holds the objects of both hands; only those marked with this hand's input
        // source are candidates.
        if (EntityComponentsRegistry<TelekinesisGrabbedComponent>::Get(entity).InputSource != _inputSource) continue;
        if (entity.GetRootParent().Has<EnemyComponent>()) continue;
        IGrabbable* grabbable = EnabledGrabbable(entity);
        if (grabbable == nullptr) continue;
        const float distance = (entity.GetCenterOfMass() - here).magnitude();
        if (distance < nearestDistance) {
            nearest = entity;
            nearestGrabbable = grabbable;
            nearestDistance = distance;
        }
    }
    // Covers the case where no object passed the filters, and the one where there is no pose
    // action to read a velocity from.
    if (nearest.IsNull() || _inputPose == nullptr) return;

    Engine::Vector3 velocity = _inputPose->GetState(_inputSource).Velocity;
    // The pose velocity is relative to the user, while the object's position is in world space;
    // turning it with the user's transform makes the angle test below valid however the user
    // faces.
    if (_userInfo != nullptr) velocity = TransformUtil::TransformDirection(_userInfo->Transform(), velocity);
    const Engine::Vector3 toBody = here - nearest.GetCenterOfMass();
    // The gesture counts only if the hand moves away from the object, close enough to the line
    // from object to hand, and fast enough. Just the nearest object is tested.
    if (Engine::Vector3::Angle(velocity, toBody) >= MaxPullAngle || velocity.magnitude() < MinPullSpeed) return;

    // These fields are set before the marks are added, because the added event's handler reads
    // _currentGrabbable to measure the start distance.
    _currentGrabbable = nearestGrabbable;
    _currentEntity = nearest;
    Verrin::Entities::Components::TryGetPhysicsBody(nearest, _currentPhysicsBody);
    _isGrabbing = true;
    // The start distance is measured from the target point as it stands before this pull's offset.
    nearest.AddOrReplace(TelekinesisForceGrabbedComponent{_entity});
    _entity.AddOrReplace(IsTelekinesisForceGrabbing{});

    // Reset for each pull, so an object without a grab offset does not inherit the offset of the
    // one before.
    _targetLocalPosition = Engine::Vector3::zero();
    _targetLocalRotation = Engine::Quaternion::identity();
    Verrin::Interaction::Attributes::IGrabOffsetAttribute* offset = nullptr;
    auto* grabHandler = _grabHandler.Get();
    if (grabHandler != nullptr && Verrin::Interaction::Attributes::TryGetAttribute(*nearestGrabbable, offset) && offset != nullptr) {
        const Verrin::Common::TransformStruct pose = Verrin::Interaction::Attributes::GetMirroredGrabOffset(*offset, *grabHandler);
        _targetLocalPosition = pose.localPosition();
        _targetLocalRotation = pose.localRotation();
    }
    if (Verrin::Audio::AudioAsset* sounds = _collectionOfForceGrabSounds.Get()) {
        const Engine::Vector3 at = grabHandler != nullptr ? grabHandler->Transform().position() : here;
        AudioClipComponentExtensions::AsNewEntity(*sounds).WithPosition(at).SpawnedBy(nearest);
    }
}

void TelekinesisForceGrab::OnTelekinesisForceGrabbedComponentAddedEvent(
    Verrin::Entities::Events::EntityComponentAddedEvent<TelekinesisForceGrabbedComponent>&, Entity target) {
    TelekinesisForceGrabbedComponent pulled;
    // The event arrives for pulls by any hand; the hand named in the mark tells whether this one
    // is meant.
    if (!target.TryGet(pulled, true) || pulled.HandEntity != _entity) return;
    IGrabbable* grabbable = _currentGrabbable.Get();
    // Measures to the same point as MoveObject, the grabbable's transform, so that Gain compares
    // like with like. The centre of mass stands in when the grabbable is gone.
    const Engine::Vector3 at = grabbable != nullptr ? grabbable->Transform().position() : target.GetCenterOfMass();
    _startDistance = (TargetPoint() - at).magnitude();
}

// Leaves the telekinesis grabbed mark alone: an object that still has it remains held at a
// distance, and CheckObject may choose it again.
void TelekinesisForceGrab::EndPull(Entity grabbed) {
    _isGrabbing = false;
    if (!grabbed.IsNull()) grabbed.Remove<TelekinesisForceGrabbedComponent>();
}

void TelekinesisForceGrab::MoveObject() {
    IGrabbable* grabbable = _currentGrabbable.Get();
    // Checked each step because the object can be released or lose its body or grabbable between
    // steps. The hand's mark is removed as well, so a later touch is not taken for the end of a
    // pull.
    if (!_currentEntity.Has<TelekinesisGrabbedComponent>() || grabbable == nullptr || !_currentPhysicsBody) {
        _entity.Remove<IsTelekinesisForceGrabbing>();
        EndPull(_currentEntity);
        return;
    }
    const Engine::Vector3 d = TargetPoint() - grabbable->Transform().position();
    const float distance = d.magnitude();
    // At the target itself there is no direction to normalise; zero avoids the division and
    // applies no force.
    const Engine::Vector3 direction = distance > 0.00001f ? d / distance : Engine::Vector3::zero();
    // Clearing the velocity each step keeps the acceleration from building up, so speed depends on
    // the current gain alone. With _force at 1 and a step of 0.02 s, a gain of 450 gives a speed
    // of 9 and a gain of 50 gives 1.
    _currentPhysicsBody.SetVelocity(Engine::Vector3::zero());
    _currentPhysicsBody.AddForce(direction * _force * Gain(distance, _startDistance), Engine::ForceMode::Acceleration);
    _currentPhysicsBody.SetAngularVelocity(Engine::Vector3::zero());
}

void TelekinesisForceGrab::OnEntityTouchStartedEvent(Verrin::Entities::Events::Interaction::EntityTouchStartedEvent&,
                                                     Entity target, Entity source) {
    if (!target.Has<TelekinesisForceGrabbedComponent>()) return;
    // Both marks and the toucher must fit: another hand or a passing object touching the pulled
    // one does not complete the pull.
    if (!_entity.Has<IsTelekinesisForceGrabbing>() || source != _entity) return;
    // Both pointers are fetched before the marks go, since removing a mark can run other handlers.
    IGrabbable* grabbable = _currentGrabbable.Get();
    auto* grabHandler = _grabHandler.Get();
    _entity.Remove<IsTelekinesisForceGrabbing>();
    target.Remove<TelekinesisForceGrabbedComponent>();
    target.Remove<TelekinesisGrabbedComponent>();
    target.Remove<TelekinesisHoverComponent>();
    // The pull is fully closed before the grab starts, so neither this class nor the force applier
    // goes on driving an object that is now in the hand.
    _isGrabbing = false;
    if (grabHandler != nullptr && grabbable != nullptr) grabHandler->ForceStartGrab(*grabbable);
}

// Covers any ordinary grab by this hand, including the one started by a touch. In that case the
// marks are already gone and the removals repeat without need.
void TelekinesisForceGrab::OnIsGrabbingComponentAdded(
    Verrin::Entities::Events::EntityComponentAddedEvent<IsGrabbingComponent>&, Entity target) {
    if (target != _entity) return;
    IsGrabbingComponent grabbing;
    target.TryGet(grabbing, true);
    const Entity grabbed = grabbing.Grabbed;
    // A grab that names no object has no marks to clear, but it still ends the pull below.
    if (!grabbed.IsNull()) {
        grabbed.Remove<TelekinesisForceGrabbedComponent>();
        grabbed.Remove<TelekinesisHoverComponent>();
        grabbed.Remove<TelekinesisGrabbedComponent>();
    }
    _entity.Remove<IsTelekinesisForceGrabbing>();
    _isGrabbing = false;
}

} // namespace WildWeave
