/*
 * Makes a thrown dart stick by its tip to what it hits. Letting go scales the body's velocity,
 * starts the trail and plays a sound; a collision that is fast enough and near the tip then leads
 * to Stick, which joins the dart to the surface. The _joint handle carries the state between these
 * steps: while it points to a joint, collisions are ignored. A new grab or an assisted reach
 * clears it, and a respawn from the pool sets it.
 */
#include "game/courtyard/darts/DartBehaviour.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactPoint.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Interaction::Interactables::GrabEventHandler;

DartBehaviour::DartBehaviour() {
    // The static makes registration run once, at the first construction; the comma expression is
    // there to give it a value to store.
    static const bool registered = (Engine::ComponentTypes::Register<DartBehaviour>(&DartBehaviour::CopyFields), true);
    (void)registered;
}

// Copies settings and references but not the joint or the subscriptions, which belong to one dart.
// A new setting has to be added here to reach copies.
void DartBehaviour::CopyFields(const DartBehaviour& from, DartBehaviour& to) {
    to._magnitudeToStick = from._magnitudeToStick;
    to._desktopMagnitudeToStick = from._desktopMagnitudeToStick;
    to._throwVelocityRange = from._throwVelocityRange;
    to._velocityModificationRange = from._velocityModificationRange;
    to._tipHitThreshold = from._tipHitThreshold;
    to._breakForce = from._breakForce;
    to._breakTorque = from._breakTorque;
    to._positionSpring = from._positionSpring;
    to._jointPosition = from._jointPosition;
    to._particleTrail = from._particleTrail;
    to._throwingAudio = from._throwingAudio;
    to._audioVelocityRange = from._audioVelocityRange;
    to._audioPitchRange = from._audioPitchRange;
}

// The two subscriptions are guarded separately, so a dart lacking a grabbable or an entity still
// gets the other one.
void DartBehaviour::OnEnable() {
    Verrin::Interaction::Interactables::Grabbable* grabbable = _grabbable.Get();
    if (grabbable != nullptr && _subscribedGrabbable.Get() == nullptr) {
        _subscribedGrabbable = grabbable;
        grabbable->SubscribeStartGrabEvent(GrabEventHandler::From<&DartBehaviour::OnGrabStarted>(this));
        grabbable->SubscribeStopGrabEvent(GrabEventHandler::From<&DartBehaviour::OnGrabStopped>(this));
    }
    if (!_entity.IsNull() && _subscribedEntity.IsNull()) {
        _subscribedEntity = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&DartBehaviour::OnReachAssisted>(_subscribedEntity, this, 0);
    }
}

// Works from the remembered objects, not the current ones, so it undoes exactly what OnEnable did.
// A grabbable destroyed meanwhile reads as null and is skipped.
void DartBehaviour::OnDisable() {
    if (Verrin::Interaction::Interactables::Grabbable* grabbable = _subscribedGrabbable.Get()) {
        grabbable->UnsubscribeStartGrabEvent(GrabEventHandler::From<&DartBehaviour::OnGrabStarted>(this));
        grabbable->UnsubscribeStopGrabEvent(GrabEventHandler::From<&DartBehaviour::OnGrabStopped>(this));
    }
    _subscribedGrabbable = Engine::Handle<Verrin::Interaction::Interactables::Grabbable>();
    if (!_subscribedEntity.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DartBehaviour::OnReachAssisted>(_subscribedEntity, this);
        _subscribedEntity = Entity::Null;
    }
}

void DartBehaviour::OnSpawned(bool firstSpawn) {
    if (firstSpawn) return;
    // A pooled dart comes back loose: its joint lets it move freely until the next grab forgets it.
    Engine::ConfigurableJoint* joint = _joint.Get();
    // A joint left from the last use is taken over; otherwise one is added. Either way _joint is
    // set, so the dart cannot stick before it is grabbed.
    if (joint == nullptr) {
        joint = sceneObject().AddComponent<Engine::ConfigurableJoint>();
        _joint = joint;
    }
    joint->SetXMotion(Engine::ConfigurableJointMotion::Free);
    joint->SetYMotion(Engine::ConfigurableJointMotion::Free);
    joint->SetZMotion(Engine::ConfigurableJointMotion::Free);
}

// Maps the throw speed's place in one range to the same place in the other. With a throw range of
// 2 to 10 and a modification range of 1 to 2, a speed of 6 is halfway and gives 1.5.
float DartBehaviour::ThrowFactor(float speed) const {
    return Verrin::Common::Lerp(_velocityModificationRange, Verrin::Common::InverseLerp(_throwVelocityRange, speed));
}

void DartBehaviour::OnGrabStarted(Verrin::Interaction::Interactables::IGrabbable&, Verrin::Interaction::Handlers::IGrabHandler&) {
    // With the handle empty, OnCollisionEnter will consider collisions again after the throw.
    _joint = Engine::Handle<Engine::ConfigurableJoint>();
    StopTrail();
}

void DartBehaviour::OnGrabStopped(Verrin::Interaction::Interactables::IGrabbable&, Verrin::Interaction::Handlers::IGrabHandler& handler) {
    Engine::Vector3 linear, angular;
    handler.GetThrowingVelocities(linear, angular);
    // The factor comes from the hand's throwing speed but is applied to the velocity the body
    // already has. This precedes PlayThrowSound, which reads the scaled speed.
    if (Engine::RigidBody* body = _rigidbody.Get()) body->SetVelocity(body->velocity() * ThrowFactor(linear.magnitude()));
    if (Engine::ParticleSystem* trail = _particleTrail.Get()) trail->Play();
    PlayThrowSound();
}

void DartBehaviour::PlayThrowSound() {
    Verrin::Audio::AudioAsset* audio = _throwingAudio.Get();
    const Engine::RigidBody* body = _rigidbody.Get();
    if (audio == nullptr || body == nullptr) return;
    const float speed = body->velocity().magnitude();
    if (speed < _audioVelocityRange.min) return;
    // One fraction drives both volume and pitch. In a range of 2 to 6 a speed of 4 gives 0.5: half
    // volume, and a pitch midway through its range.
    const float k = Verrin::Common::InverseLerp(_audioVelocityRange, speed);
    AudioClipComponentExtensions::AsNewEntity(*audio)
        .WithParent(&transform())
        .WithPosition(transform().position())
        .WithVolumeMultiplier(k)
        .WithPitchMultiplier(Verrin::Common::Lerp(_audioPitchRange, k))
        .SpawnedBy(_entity);
}

void DartBehaviour::OnReachAssisted(ReachAssistedEvent&, Verrin::Entities::Entity) {
    if (Engine::ConfigurableJoint* joint = _joint.Get()) Engine::Object::Destroy(joint);
    // Cleared at once, so that sticking again does not depend on when the destruction takes
    // effect.
    _joint = Engine::Handle<Engine::ConfigurableJoint>();
    StopTrail();
}

void DartBehaviour::StopTrail() {
    if (Engine::ParticleSystem* trail = _particleTrail.Get()) trail->Stop();
}

// Without a tip transform the dart's own position serves as the tip.
Engine::Vector3 DartBehaviour::TipPosition() const {
    const Engine::Transform* tip = _jointPosition.Get();
    return tip != nullptr ? tip->position() : transform().position();
}

void DartBehaviour::OnCollisionEnter(const Engine::Collision& collision) {
    if (_joint.Get() != nullptr) return;
    // Without user info the desktop threshold applies.
    const bool vr = _userInfo != nullptr && _userInfo->IsVR();
    if (collision.relativeVelocity().magnitude() < (vr ? _magnitudeToStick : _desktopMagnitudeToStick)) return;
    const Engine::Vector3 tip = TipPosition();
    bool tipHit = false;
    // One contact closer to the tip than the threshold is enough, so a dart landing flat can stick
    // if its tip touches too.
    for (const Engine::ContactPoint& contact : collision.contacts())
        if ((contact.point - tip).magnitude() < _tipHitThreshold) {
            tipHit = true;
            break;
        }
    if (!tipHit) return;
    Entity other;
    // The user's own body is refused. A collider without an entity, such as plain scenery, passes.
    if (const Engine::Collider* collider = collision.collider();
        collider != nullptr && Verrin::Entities::TryGetEntity(*collider, other) && other.IsPartOfUser())
        return;
    Stick(collision);
}

void DartBehaviour::Stick(const Engine::Collision& collision) {
    Engine::RigidBody* body = _rigidbody.Get();
    if (body != nullptr) {
        body->SetVelocity(Engine::Vector3::zero());
        body->SetAngularVelocity(Engine::Vector3::zero());
    }
    Engine::ConfigurableJoint* joint = sceneObject().AddComponent<Engine::ConfigurableJoint>();
    _joint = joint;
    // A step may have sunk the tip into the surface: set the dart back onto it, so that the contact
    // does not push against the joint and tear it at once.
    float depth = 0.0f;
    // Negative separation means overlap, and the deepest one counts. Separations of 0.01 and -0.03
    // give a depth of 0.03: the dart moves back 0.03 along the normal and the joint point 0.015.
    for (const Engine::ContactPoint& contact : collision.contacts()) depth = std::max(depth, -contact.separation);
    Engine::Vector3 point = collision.contactCount() > 0 ? collision.GetContact(0).point : TipPosition();
    if (depth > 0.0f && collision.contactCount() > 0) {
        const Engine::Vector3 normal = collision.GetContact(0).normal;
        const Engine::Vector3 back = normal * depth;
        transform().SetPosition(transform().position() + back);
        // The transform and the body are both moved, so that they agree on the new position.
        if (body != nullptr) body->SetPosition(body->position() + back);
        point += normal * (0.5f * depth);
    }
    Engine::RigidBody* connected = collision.rigidbody();
    // Switched off because the connected anchor is set by hand below.
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedBody(connected);
    // The connected anchor is read in the connected body's space: the contact point is turned into it.
    joint->SetConnectedAnchor(connected != nullptr ? connected->transform().InverseTransformPoint(point) : point);
    // The tip is read after the dart was set back, so the anchor matches its corrected position.
    joint->SetAnchor(transform().InverseTransformPoint(TipPosition()));
    // The tip is held in place while a limited turn about x remains; the slerp drive's spring
    // works against that wobble.
    joint->SetXMotion(Engine::ConfigurableJointMotion::Locked);
    joint->SetYMotion(Engine::ConfigurableJointMotion::Locked);
    joint->SetZMotion(Engine::ConfigurableJointMotion::Locked);
    joint->SetAngularYMotion(Engine::ConfigurableJointMotion::Locked);
    joint->SetLowAngularXLimit({-WobbleLimit, WobbleBounciness, 0.0f});
    joint->SetHighAngularXLimit({WobbleLimit, WobbleBounciness, 0.0f});
    joint->SetRotationDriveMode(Engine::RotationDriveMode::Slerp);
    // The drive is read, changed and written back, which keeps its other settings.
    Engine::JointDrive drive = joint->slerpDrive();
    drive.positionSpring = _positionSpring;
    joint->SetSlerpDrive(drive);
    joint->SetBreakForce(_breakForce);
    joint->SetBreakTorque(_breakTorque);
}

} // namespace WildWeave
