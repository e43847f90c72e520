/*
 * Turns the holding hand's position into a slide of the pin and, at the end of that slide, into
 * the pull. Until the pull, ProcessUpdate places transform and body itself and bypasses the base
 * processor; _hasBeenPulled then hands movement over to the base. A pull asked for by event goes
 * through the same PullPin and adds a push. PullPin runs the grenade's code, during which the pin
 * may be destroyed, so a handle to itself is tested before members are used again.
 */
#include "game/explosive/grenade/GrenadePin.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Interaction::Handlers::IGrabHandler;
using Verrin::Interaction::Interactables::IGrabbable;

namespace {
void RegisterGrenadePinCopy() {
    // The static initialiser runs once, however many pins are constructed; the comma expression
    // only gives it a value to store.
    static const bool registered = (Engine::ComponentTypes::Register<GrenadePin>(&GrenadePin::CopyFields), true);
    (void)registered;
}
} // namespace

GrenadePin::GrenadePin() { RegisterGrenadePinCopy(); }

GrenadePin::~GrenadePin() {
    // OnDisable nulls _subscribedEntity, so this unsubscribes only a pin freed while still
    // subscribed. The listener is bound to this address and must not outlive it.
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GrenadePin::OnSimulatePull>(_subscribedEntity, this);
}

// Copies editor data only. The body, the pulled flag, the offset and the subscription belong to
// one instance, so a copy starts unpulled and finds its own body in Awake.
void GrenadePin::CopyFields(const GrenadePin& from, GrenadePin& to) {
    to._grenade = from._grenade;
    to._distanceToPull = from._distanceToPull;
    to._pinPos = from._pinPos;
    to._grenadeTransform = from._grenadeTransform;
    to._reversedPinPull = from._reversedPinPull;
    to._pullPinSound = from._pullPinSound;
    to._pinShootDirectionTransform = from._pinShootDirectionTransform;
}

// After CopyFields the scene handles still name the source's objects; this moves them to the
// clone's counterparts. The sound is an asset, not part of the cloned hierarchy, so it stays
// shared.
void GrenadePin::OnAfterClone(const Engine::ComponentRemap& remap) {
    _grenade = remap.Map(_grenade.Get());
    _pinPos = remap.Map(_pinPos.Get());
    _grenadeTransform = remap.Map(_grenadeTransform.Get());
    _pinShootDirectionTransform = remap.Map(_pinShootDirectionTransform.Get());
}

void GrenadePin::Awake() {
    PhysicsTrackedGrabProcessor::Awake();
    _rigidbody = sceneObject().GetComponent<Engine::RigidBody>();
}

void GrenadePin::OnEnable() {
    PhysicsTrackedGrabProcessor::OnEnable();
    Engine::Transform* grenadeTransform = _grenadeTransform.Get();
    Entity entity;
    // The entity is that of the grenade, not of the pin. If none is found now, the pin stays
    // unsubscribed until it is next enabled; an existing subscription is never doubled.
    if (grenadeTransform == nullptr || !_subscribedEntity.IsNull() ||
        !Verrin::Entities::TryGetEntity(*grenadeTransform, entity))
        return;
    _subscribedEntity = entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&GrenadePin::OnSimulatePull>(_subscribedEntity, this, 0);
}

void GrenadePin::OnDisable() {
    if (!_subscribedEntity.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GrenadePin::OnSimulatePull>(_subscribedEntity, this);
        _subscribedEntity = Entity::Null;
    }
    PhysicsTrackedGrabProcessor::OnDisable();
}

void GrenadePin::OnSimulatePull(SimulateGrenadePinPullEvent&, Entity, Entity) { SimulatePinPull(); }

void GrenadePin::OnStopGrab(IGrabbable& grabbable, IGrabHandler& grabHandler) {
    PhysicsTrackedGrabProcessor::OnStopGrab(grabbable, grabHandler);
    // A pulled pin is left where the hand let it go.
    if (_hasBeenPulled) return;
    _pinPosition = 0.0f;
    Engine::RigidBody* body = _rigidbody.Get();
    Engine::Transform* rest = _pinPos.Get();
    // ProcessUpdate makes the body dynamic on the first held frame, so a kinematic body here has
    // not been slid and needs no reset.
    if (body == nullptr || body->isKinematic()) return;
    if (rest != nullptr) {
        transform().SetPositionAndRotation(rest->position(), rest->rotation());
        body->SetPosition(rest->position());
        body->SetRotation(rest->rotation());
    }
    // The motion is cleared while the body is still dynamic, then the body is frozen, so no speed
    // from the hold is left over.
    body->SetVelocity(Engine::Vector3::zero());
    body->SetAngularVelocity(Engine::Vector3::zero());
    body->SetIsKinematic(true);
}

void GrenadePin::ProcessUpdate(IGrabHandler& grabHandler, bool parentMoved, Engine::Vector3 parentVelocity) {
    if (_hasBeenPulled) {
        PhysicsTrackedGrabProcessor::ProcessUpdate(grabHandler, parentMoved, parentVelocity);
        return;
    }
    Engine::RigidBody* body = _rigidbody.Get();
    Engine::Transform* grenadeTransform = _grenadeTransform.Get();
    Engine::Transform* rest = _pinPos.Get();
    IGrabbable* grabbable = Grabbable();
    if (grenadeTransform == nullptr || rest == nullptr || grabbable == nullptr) return;
    // Undone by OnStopGrab if the pin is released before it is pulled.
    if (body != nullptr && body->isKinematic()) body->SetIsKinematic(false);

    const float sign = _reversedPinPull ? -1.0f : 1.0f;
    const Engine::Vector3 wanted = GetTargetTransform(grabHandler, *grabbable).position();
    const Engine::Vector3 local = grenadeTransform->InverseTransformPoint(wanted) * sign;
    // The slide begins when the hand's target is two pull distances down the grenade's axis. With
    // 0.07, a local y of -0.14 gives 0 (at rest), -0.17 gives -0.03, and -0.21 or less gives
    // -0.07, which pulls. When reversed, y is negated first, so +0.17 also gives -0.03 and the pin
    // moves 0.03 the other way.
    const float offset = std::clamp(local.y + 2.0f * _distanceToPull, -_distanceToPull, 0.0f);
    _pinPosition = offset;
    const Engine::Vector3 position =
        rest->position() + grenadeTransform->TransformDirection(Engine::Vector3(0.0f, offset, 0.0f)) * sign;
    transform().SetPositionAndRotation(position, rest->rotation());
    if (body != nullptr) {
        body->SetPosition(position);
        body->SetRotation(rest->rotation());
    }
    // Stays last: the pin may be gone when PullPin returns. The clamp returns the bound itself, so
    // the comparison holds exactly at full travel.
    if (offset <= -_distanceToPull) PullPin();
}

void GrenadePin::ProcessFixedUpdate(IGrabHandler& grabHandler, bool parentMoved, Engine::Vector3 parentVelocity) {
    // Before the pull the pin is placed by the frame update alone.
    if (_hasBeenPulled) PhysicsTrackedGrabProcessor::ProcessFixedUpdate(grabHandler, parentMoved, parentVelocity);
}

void GrenadePin::PullPin() {
    const Engine::Handle<GrenadePin> self(this);
    // Detached first, so that whatever PinPulled does to the grenade's hierarchy no longer
    // includes the pin.
    transform().SetParent(nullptr);
    if (Grenade* grenade = _grenade.Get()) grenade->PinPulled();
    if (self.Get() == nullptr) return;
    if (Verrin::Audio::AudioAsset* sound = _pullPinSound.Get())
        AudioClipComponentExtensions::AsNewEntity(*sound).WithPosition(transform().position()).SpawnedBy(Entity::Null);
    if (self.Get() == nullptr) return;
    // Set last: code run by PinPulled still reads HasBeenPulled as false.
    _hasBeenPulled = true;
}

void GrenadePin::SimulatePinPull() {
    // Pulled once: a second request would raise the grenade's pin events again and fling the pin in the hand.
    if (_hasBeenPulled) return;
    const Engine::Handle<GrenadePin> self(this);
    PullPin();
    if (self.Get() == nullptr) return;
    Engine::RigidBody* body = _rigidbody.Get();
    if (body == nullptr) return;
    // A kinematic body does not respond to forces.
    body->SetIsKinematic(false);
    const Engine::Transform* direction = _pinShootDirectionTransform.Get();
    const Engine::Vector3 up = direction != nullptr ? direction->up() : Engine::Vector3::up();
    // The scatter is at most 1, so the centre lies 0.5 to 2.5 from the pin, within ShootRadius of
    // 5. The force pushes away from the centre, so the pin flies roughly against the up axis.
    const Engine::Vector3 centre = transform().position() + up * ShootHeight + Engine::Random::insideUnitSphere();
    body->AddExplosionForce(ShootForce, centre, ShootRadius);
}

} // namespace WildWeave
