/*
 * Turns the motion of a hand into rotation, push and fling for the objects it holds.
 * OnComponentChanged stores a record per object in _grabbedEntities and OnComponentRemoved erases
 * it; FixedUpdate walks the records and calls Move, which may put an object on _flingList. Fling
 * empties that list once the walk is over, passing bodies through AimAssist before the marks are
 * taken away. The hand's motion is read from TelekinesisVelocityComponent on _handEntity, and
 * without it objects are neither recorded nor moved.
 */
#include "game/magic/telekinesis/TelekinesisForceApplier.h"

#include <cmath>

#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentTypes.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/TelekinesisForceGrabbedComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "game/magic/TelekinesisSettingsComponent.h"
#include "game/magic/TelekinesisVelocityComponent.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/common/physics/VerrinPhysics.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Common::PhysicsBody;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

TelekinesisForceApplier::TelekinesisForceApplier() {
    // The static local makes the registration run once, however many appliers are constructed.
    static const bool registered =
        (Engine::ComponentTypes::Register<TelekinesisForceApplier>(&TelekinesisForceApplier::CopyFields), true);
    (void)registered;
}

// Ends the subscriptions if the component dies while enabled, so no event reaches a destroyed
// object; after an earlier OnDisable the _listening flag makes this a no-op.
TelekinesisForceApplier::~TelekinesisForceApplier() { OnDisable(); }

// Only editor data is copied. Records, injected members and the listening flag belong to one
// instance, so a copy starts with nothing held.
void TelekinesisForceApplier::CopyFields(const TelekinesisForceApplier& from, TelekinesisForceApplier& to) {
    to._movementSpeedCurve = from._movementSpeedCurve;
    to._minVelocityToFling = from._minVelocityToFling;
    to._audioAssetFling = from._audioAssetFling;
}

void TelekinesisForceApplier::InjectMembers(Engine::DI::Injector& in) {
    in.Into(_speedModifier);
    in(_inputSource);
    in(_userInfo);
    in(_handEntity);
}

void TelekinesisForceApplier::OnEnable() {
    if (_source.Get() == nullptr) _source = GetComponent<Engine::AudioSource>();
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&TelekinesisForceApplier::OnComponentChanged>(this, 0);
    EntityEvents::SubscribeTo<&TelekinesisForceApplier::OnComponentRemoved>(this, 0);
}

void TelekinesisForceApplier::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&TelekinesisForceApplier::OnComponentChanged>(this);
    EntityEvents::UnsubscribeFrom<&TelekinesisForceApplier::OnComponentRemoved>(this);
}

void TelekinesisForceApplier::OnComponentChanged(
    Verrin::Entities::Events::EntityComponentChangedEvent<TelekinesisGrabbedComponent>& changed, Entity target) {
    if (changed.Component.InputSource != _inputSource) return;
    PhysicsBody body;
    if (!Verrin::Entities::Components::TryGetPhysicsBody(target, body)) return;
    TelekinesisVelocityComponent hand;
    if (!_handEntity.TryGet(hand)) return;
    // A repeated changed event overwrites the record, so the rotation is measured afresh from the
    // poses at that moment.
    _grabbedEntities[target] = GrabbedObjectData{body, body.rotation(), hand.HandRotation};
    if (_telekinesisSoundObject == nullptr) _telekinesisSoundObject = std::make_unique<TelekinesisSoundObject>();
    _telekinesisSoundObject->HigherSound(_source.Get());
}

void TelekinesisForceApplier::OnComponentRemoved(
    Verrin::Entities::Events::EntityComponentRemovedEvent<TelekinesisGrabbedComponent>&, Entity target) {
    // Erasing an entity that has no record does nothing, so this needs no check of which hand held
    // it. It can run in the middle of a physics step, when a push or fling releases something.
    _grabbedEntities.erase(target);
    if (_telekinesisSoundObject != nullptr) _telekinesisSoundObject->LowerSound(_source.Get());
}

Engine::Vector3 TelekinesisForceApplier::DesiredAngularVelocity(Engine::Quaternion target, Engine::Quaternion current) {
    const Engine::Quaternion delta = target * Engine::Quaternion::Inverse(current);
    float angle = 0.0f;
    Engine::Vector3 axis;
    delta.ToAngleAxis(angle, axis);
    // The conversion answers 0..360: past 180 the same turn is shorter the other way.
    if (angle > 180.0f) angle -= 360.0f;
    // A negligible error gives exactly zero, which Move reads as no turning needed. Otherwise a
    // 270 degree error becomes -90, and the axis times -90 turns the object back the short way.
    if (std::abs(angle) <= 0.00001f) return Engine::Vector3::zero();
    return axis * angle;
}

Engine::Vector3 TelekinesisForceApplier::MoveTowards(Engine::Vector3 current, Engine::Vector3 desired, float step) {
    const Engine::Vector3 difference = desired - current;
    const float length = difference.magnitude();
    // Equal vectors return here before the division by length. From 0 toward 40 on one axis, a
    // step of 10 gives 10 and a step of 100 gives 40, never more.
    if (length == 0.0f || (step >= 0.0f && length <= step)) return desired;
    return current + difference / length * step;
}

void TelekinesisForceApplier::Move(Entity entity, const GrabbedObjectData& data) {
    const PhysicsBody& body = data.PhysicsBody;
    TelekinesisSettingsComponent settings;
    const float multiplier = entity.TryGet(settings) ? settings.ForceMultiplier : TelekinesisSettingsComponent::Default.ForceMultiplier;
    const float k = multiplier * _speedModifier.Value();
    TelekinesisVelocityComponent hand;
    if (!_handEntity.TryGet(hand)) return;

    // The hand's turn since the grab is applied on the left, in world space, to the object's
    // starting rotation. About one axis, a hand going from 30 to 75 degrees takes an object that
    // began at 10 to 55.
    const Engine::Quaternion target = hand.HandRotation * Engine::Quaternion::Inverse(data.StartHandRotation) * data.StartRotation;
    const Engine::Vector3 desired = DesiredAngularVelocity(target, body.rotation());
    if (desired.sqrMagnitude() > 0.0f) {
        // With k and the curve both at 1 the step is 100: a resting body with an error of 40
        // reaches 40 in MoveTowards, and the factor 0.25 then sets 10.
        const float step = k * _movementSpeedCurve.Evaluate(hand.AngularVelocity.magnitude()) * 100.0f;
        body.SetAngularVelocity(MoveTowards(body.angularVelocity(), desired, step) * 0.25f);
    }

    const float speed = hand.Velocity.magnitude();
    // At a hand speed of 10 with k and the curve at 1, the gain is 10 and the velocity is cut to
    // 8, so the push is an acceleration of 80.
    const float gain = k * _movementSpeedCurve.Evaluate(speed) * 10.0f;
    const Engine::Vector3 velocity = speed > MaxPushVelocity ? hand.Velocity / speed * MaxPushVelocity : hand.Velocity;
    EntityPushedEventExtensions::PushEvent(_handEntity, velocity * gain, std::nullopt, Engine::ForceMode::Acceleration)
        .To(entity)
        .InvokeImmediately();

    // The push handlers have already run, so the body is tested again before its velocity is read.
    // The fling itself waits for the end of the walk.
    if (body && body.velocity().magnitude() > _minVelocityToFling) _flingList.push_back(entity);
}

void TelekinesisForceApplier::FixedUpdate() {
    _toRemove.clear();
    // Moving may release objects (a push handler, a fling of the other hand): walk a copy.
    _records.assign(_grabbedEntities.begin(), _grabbedEntities.end());
    for (const auto& [entity, data] : _records) {
        // An object released by an earlier Move in this same step is still in the copy, but must
        // no longer be pushed.
        if (!_grabbedEntities.contains(entity)) continue;
        // The force grab sets this body's velocity itself, and both would work against each other.
        // The record stays, so the hand resumes control if the pull ends with the object still
        // held.
        if (entity.Has<TelekinesisForceGrabbedComponent>()) continue;
        if (!data.PhysicsBody) {
            _toRemove.push_back(entity);
            continue;
        }
        Move(entity, data);
    }
    _records.clear();
    for (Entity entity : _toRemove) _grabbedEntities.erase(entity);
    _toRemove.clear();
    if (!_flingList.empty()) Fling();
    // Clearing this lets the next step play its own fling sound; within one step it silences every
    // fling after the first.
    _soundEntity = Entity::Null;
}

void TelekinesisForceApplier::Fling() {
    for (Entity entity : _flingList) {
        if (_soundEntity.IsNull() && _audioAssetFling.Get() != nullptr) {
            _soundEntity = AudioClipComponentExtensions::AsNewEntity(*_audioAssetFling.Get())
                               .WithPosition(entity.GetCenterOfMass())
                               .SpawnedBy(entity);
        }
        PhysicsBody body;
        if (Verrin::Entities::Components::TryGetPhysicsBody(entity, body)) AimAssist(body);
        entity.Remove<TelekinesisGrabbedComponent>();
        entity.Remove<TelekinesisHoverComponent>();
    }
    _flingList.clear();
}

// Looks along the body's velocity for a target and, when one qualifies, replaces that velocity
// with a launch toward it. Each early return leaves the flight as it was.
void TelekinesisForceApplier::AimAssist(const PhysicsBody& physicsBody) {
    if (!physicsBody) return;
    const Engine::Vector3 position = physicsBody.position();
    const int32_t found = Verrin::Common::VerrinPhysics::OverlapCone(position, physicsBody.velocity(), AimDistance, AimAngle,
                                                                    _colliders, TargetLayerMask);
    if (found <= 0) return;
    Engine::Collider* best = _colliders[0];
    for (int32_t i = 0; i < found; ++i) {
        Engine::Collider* collider = _colliders[static_cast<std::size_t>(i)];
        if (collider == nullptr || collider == best) continue;
        // Squared distances order the colliders just as true distances would, without the square
        // roots.
        if (best != nullptr && (collider->transform().position() - position).sqrMagnitude() >=
                                   (best->transform().position() - position).sqrMagnitude())
            continue;
        PhysicsBody attached;
        Entity entity;
        if (!Verrin::Common::TryGetAttachedPhysicsBody(*collider, attached) || !Verrin::Entities::TryGetEntity(*collider, entity))
            continue;
        best = collider;
    }
    // The buffer is a member, so it is emptied to keep no collider pointers beyond this call; best
    // is a local copy and survives.
    _colliders.fill(nullptr);
    if (best == nullptr) return;

    Entity bestEntity;
    HealthComponent health;
    // An entity without health passes this test; only one whose health is zero or below ends the
    // assist.
    if (Verrin::Entities::TryGetEntity(*best, bestEntity) && bestEntity.TryGet(health) && health.Current() <= 0.0f) return;
    PhysicsBody target;
    if (!Verrin::Common::TryGetPhysicsBody(*best, target) && !Verrin::Common::TryGetPhysicsBodyInParent(*best, target)) return;

    Engine::Vector3 offset = target.position() - position;
    const float distance = offset.magnitude();
    // The ray stops at the target's distance, so an obstacle behind the target does not block the
    // aim.
    if (Engine::Physics::Raycast(position, offset, distance, ObstacleLayerMask)) return;
    // Limits the launch speed for far targets. One 6 away is cut to 1.5, and with a hand speed of
    // 5 the launch is 1.5 * 5 * 4 = 30; one 1 away gets 20.
    if (distance > MaxAimOffset) offset = offset / distance * MaxAimOffset;
    TelekinesisVelocityComponent hand;
    _handEntity.TryGet(hand);
    // The old velocity is removed first, because VelocityChange adds to what is there and would
    // otherwise leave the body drifting off the aimed line.
    physicsBody.SetVelocity(Engine::Vector3::zero());
    physicsBody.AddForce(offset * hand.Velocity.magnitude() * AimSpeedMultiplier, Engine::ForceMode::VelocityChange);
}

} // namespace WildWeave
