/*
 * Turns a held club's contact with a ball into a launch computed from the club's speed.
 * OnCollisionEnter first runs through a chain of checks that return without side effects, then
 * pauses the club's collisions, plays the sound, replaces the ball's velocity with the result of
 * Launch, and ends with haptics and an event. _hitBall links the callbacks: a hit sets it,
 * OnCollisionExit clears it, and OnTriggerEnter stays quiet while it is set. OnEnable and
 * OnDisable keep one grab subscription, through which the club is mirrored to suit the hand.
 */
#include "game/courtyard/golf/AngleOnHit.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/events/ObjectUsedEvent.h"
#include "game/courtyard/golf/GolfLayers.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/components/ImmuneToMagicComponent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Interaction::Interactables::GrabEventHandler;
using Verrin::Interaction::Handlers::IGrabHandler;
using Verrin::Interaction::Interactables::IGrabbable;

AngleOnHit::AngleOnHit() {
    // The static makes registration happen once, on the first construction, and hands over
    // CopyFields as the type's copy function.
    static const bool registered = (Engine::ComponentTypes::Register<AngleOnHit>(&AngleOnHit::CopyFields), true);
    (void)registered;
}

// Copies the editor data only. Wired handles, the grab subscription, _hitBall and _isMirrored
// belong to each instance and are left as they are in the target. A new editor field needs a line
// here as well as in the field table.
void AngleOnHit::CopyFields(const AngleOnHit& from, AngleOnHit& to) {
    to._highImpactAudio = from._highImpactAudio;
    to._mediumImpactAudio = from._mediumImpactAudio;
    to._groundHitAudio = from._groundHitAudio;
    to._OnHitHaptics = from._OnHitHaptics;
    to._highImpactPlayVelocity = from._highImpactPlayVelocity;
    to._mediumImpactPlayVelocity = from._mediumImpactPlayVelocity;
    to._groundHitPlayVelocity = from._groundHitPlayVelocity;
    to._minCollisionClippingAt = from._minCollisionClippingAt;
    to._maxForce = from._maxForce;
    to._maxScaleOfObject = from._maxScaleOfObject;
    to._disableHitColliderDuration = from._disableHitColliderDuration;
    to._maxAngleForBias = from._maxAngleForBias;
    to._randomAngleAmount = from._randomAngleAmount;
    to._forceRangeCurve = from._forceRangeCurve;
    to._angleRangeCurve = from._angleRangeCurve;
}

void AngleOnHit::OnEnable() {
    Verrin::Interaction::Interactables::Grabbable* grabbable = _grabbable.Get();
    // A live _subscribedGrabbable means the handler is already attached; a second subscription
    // would flip the club twice per grab and so undo the mirroring.
    if (grabbable == nullptr || _subscribedGrabbable.Get() != nullptr) return;
    _subscribedGrabbable = grabbable;
    grabbable->SubscribeStartGrabEvent(GrabEventHandler::From<&AngleOnHit::OnStartGrab>(this));
}

void AngleOnHit::OnDisable() {
    // Unsubscribes from the grabbable remembered at subscription, so the pair matches even if
    // _grabbable has changed since.
    if (Verrin::Interaction::Interactables::Grabbable* grabbable = _subscribedGrabbable.Get())
        grabbable->UnsubscribeStartGrabEvent(GrabEventHandler::From<&AngleOnHit::OnStartGrab>(this));
    _subscribedGrabbable = nullptr;
}

void AngleOnHit::OnStartGrab(IGrabbable&, IGrabHandler& handler) {
    // Flips only when the hand differs from the current state. Scale x 1 becomes -1 for a mirrored
    // hand, stays -1 when such a hand takes it again, and returns to 1 for the other hand.
    if (handler.IsMirrored() == _isMirrored) return;
    Engine::Vector3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
    _isMirrored = !_isMirrored;
}

float AngleOnHit::ClubSpeed() const {
    const Engine::RigidBody* body = _rigidbody.Get();
    return body != nullptr ? body->velocity().magnitude() : 0.0f;
}

Engine::Vector3 AngleOnHit::Launch(float speed, Engine::Vector3 normal, bool spread) const {
    // A zero _maxForce would divide by zero, so it counts as full strength, t = 1.
    const float t = _maxForce == 0.0f ? 1.0f : Engine::Mathf::Clamp01(speed / _maxForce);
    float lift = _angleRangeCurve.Lerp(t);
    if (spread) lift += Engine::Random::Range(-_randomAngleAmount, _randomAngleAmount);
    const float k = _forceRangeCurve.Lerp(t);
    // The normal's y is ignored, so height comes from the lift alone. Speed 10 with _maxForce 50
    // gives t = 0.2; if the curves then yield lift 0.5 and k 2, a normal of (-1, 0, 0) launches
    // (20, 10, 0).
    return {speed * -normal.x * k, speed * lift * k, speed * -normal.z * k};
}

void AngleOnHit::PlaySound(Verrin::Audio::AudioAsset* sound, Engine::Vector3 at) const {
    if (sound != nullptr) AudioClipComponentExtensions::AsNewEntity(*sound).WithPosition(at).Play();
}

void AngleOnHit::OnCollisionEnter(const Engine::Collision& collision) {
    const Verrin::Interaction::Interactables::Grabbable* grabbable = _grabbable.Get();
    if (grabbable == nullptr || !grabbable->IsGrabbed()) return;
    Verrin::Entities::Entity other;
    if (!Verrin::Entities::TryGetEntity(collision, other)) return;
    // An immunity component that is present but disabled does not protect the object.
    if (other.Has<Verrin::Entities::Components::ImmuneToMagicComponent>() &&
        other.IsComponentEnabled<Verrin::Entities::Components::ImmuneToMagicComponent>())
        return;
    Verrin::Entities::Components::ScaleComponent scale;
    // An object without a ScaleComponent passes this check whatever its size.
    if (other.TryGet(scale) && scale.Scale > _maxScaleOfObject) return;
    Verrin::Common::PhysicsBody body = collision.rigidbody() != nullptr ? Verrin::Common::PhysicsBody(collision.rigidbody())
                                                                         : Verrin::Common::PhysicsBody(collision.articulationBody());
    const Engine::SceneObject* object = collision.sceneObject();
    if (body.IsNull() || object == nullptr || object->layer() != GolfLayers::Ball || collision.contactCount() == 0) return;

    const Engine::ContactPoint& contact = collision.GetContact(0);
    const Engine::Vector3 reversed = -contact.normal;
    // A normal pointing straight up reverses to straight down, 180 degrees, and is rejected; a
    // level normal gives 90 and passes with the default limits. A zero normal has no direction and
    // counts as 0.
    const float angle = reversed.magnitude() > 0.0f ? Engine::Vector3::Angle(reversed, Engine::Vector3::up()) : 0.0f;
    const float speed = ClubSpeed();
    if (speed < _minCollisionClippingAt || angle > MaxContactAngle || angle < _maxAngleForBias) return;

    // No second hit while the ball is still against the club.
    if (Engine::RigidBody* club = _rigidbody.Get()) {
        club->SetDetectCollisions(false);
        // The delayed call holds a handle, not the raw pointer, because the club's body may be
        // destroyed before the delay ends.
        const Engine::Handle<Engine::RigidBody> held(club);
        Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this,
                                                                              [held] {
                                                                                  if (Engine::RigidBody* b = held.Get())
                                                                                      b->SetDetectCollisions(true);
                                                                              }),
                                                   _disableHitColliderDuration);
    }

    _hitBall = true;
    // The limits are strict and tested from the highest down: with the defaults, speed 8 plays the
    // medium sound, 3 the ground hit, and 0.3 or less none.
    if (speed > _highImpactPlayVelocity) PlaySound(_highImpactAudio.Get(), contact.point);
    else if (speed > _mediumImpactPlayVelocity) PlaySound(_mediumImpactAudio.Get(), contact.point);
    else if (speed > _groundHitPlayVelocity) PlaySound(_groundHitAudio.Get(), contact.point);

    // The old velocity is cleared first, so a ball that was already rolling leaves the same way as
    // one at rest.
    body.SetVelocity(Engine::Vector3::zero());
    const Engine::Vector3 launch = Launch(speed, contact.normal);
    body.AddForce(launch, Engine::ForceMode::VelocityChange);
    body.AddTorque(launch, Engine::ForceMode::VelocityChange);

    Verrin::Entities::Components::Interaction::IsGrabbedComponent grabbed;
    Verrin::Input::InputSource source = Verrin::Input::InputSource::Any;
    // Each test guards the next one: haptics need an action, a club entity that is marked as
    // grabbed, and a grabber that yields an input source, which TryGetValue writes into source.
    if (Verrin::Input::HapticActionSO* haptic = _OnHitHaptics.Get();
        haptic != nullptr && !_entity.IsNull() && _entity.TryGet(grabbed) && !grabbed.Grabber.IsNull() && grabbed.Grabber.TryGetValue(source))
        haptic->Execute(source);

    other.Event(ObjectUsedEvent{}).From(_entity).Invoke();
}

void AngleOnHit::OnCollisionExit(const Engine::Collision&) { _hitBall = false; }

void AngleOnHit::OnTriggerEnter(Engine::Collider& other) {
    if (other.sceneObject().layer() != GolfLayers::Green || _hitBall || ClubSpeed() <= GroundScrapeVelocity) return;
    // The sound is placed at the point of the green nearest the club's origin, not at the origin
    // itself, which may be some way off the ground.
    const Engine::Vector3 at = other.ClosestPoint(transform().position());
    PlaySound(_groundHitAudio.Get(), at);
}

} // namespace WildWeave
